/*
 * Connects coroutine suspension to the scheduler through one shared pointer, CurrentSequence.
 * Waits write their kind and deadline into the state it points to, and awaiting or finishing an
 * inner sequence moves that state's `top`, so the next resume enters the innermost coroutine.
 */
#include "engine/core/coroutine.h"

#include "engine/core/time.h"
#include "engine/log/log.h"

#include <cassert>
#include <string>

namespace mordane
{
namespace detail
{
SequenceState*& CurrentSequence()
{
    static SequenceState* current = nullptr;
    return current;
}

void SetWait(WaitKind kind, double until)
{
    SequenceState* s = CurrentSequence();
    assert(s != nullptr && "a sequence waits only while the scheduler runs it; use StartCoroutine");
    if (s == nullptr)
    {
        return;
    }
    s->wait = kind;
    s->until = until;
    // The frame pass resumes only sequences suspended in an earlier frame, so a wait of zero
    // seconds still yields until the next frame.
    s->suspendedFrame = Time::frameCount;
}
} // namespace detail

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept
{
    std::coroutine_handle<> parent = h.promise().parent;
    if (parent)
    {
        if (SequenceState* s = detail::CurrentSequence())
        {
            // The finished inner coroutine must not be resumed again, so `top` moves back to its
            // parent before control transfers there.
            s->top = parent;
        }
        return parent;
    }
    return std::noop_coroutine();
}

// After the catch an inner sequence still reaches its final suspend, so the one awaiting it
// carries on after its co_await.
void Coroutine::promise_type::unhandled_exception()
{
    // No exception crosses the frame loop: the sequence ends here and says why.
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("sequence stopped by an exception: ") + e.what());
    }
    catch (...)
    {
        Log::Error("sequence stopped by an unknown exception");
    }
}

std::coroutine_handle<> Coroutine::await_suspend(std::coroutine_handle<> awaiting) noexcept
{
    handle_.promise().parent = awaiting;
    if (SequenceState* s = detail::CurrentSequence())
    {
        s->top = handle_;
    }
    return handle_;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<>) const
{
    // At game time 2.0, a wait of 0.5 stores the deadline 2.5.
    detail::SetWait(WaitKind::GameTime, Time::timeExact + static_cast<double>(seconds));
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<>) const
{
    detail::SetWait(WaitKind::RealTime, Time::realtimeExact + static_cast<double>(seconds));
}

void WaitForEndOfFrame::await_suspend(std::coroutine_handle<>) const { detail::SetWait(WaitKind::EndOfFrame, 0.0); }

void NextFrame::await_suspend(std::coroutine_handle<>) const { detail::SetWait(WaitKind::NextFrame, 0.0); }

} // namespace mordane

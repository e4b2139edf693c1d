#pragma once
// Timed sequences: C++20 coroutines owned by the component that starts them.
//
//   Coroutine HealSequence() { co_await WaitForSeconds{0.5f}; ...; }
//   StartCoroutine(HealSequence());
//
// A sequence runs at once up to its first wait. It is destroyed with its component, and stopped
// when the component's object is deactivated, so it can never resume on a dead owner. A
// sequence may co_await another Coroutine: the inner one runs to its end first, on the same owner.
#include <coroutine>
#include <exception>
#include <utility>

namespace mordane
{

class Component;

enum class WaitKind : unsigned char
{
    NextFrame,   // resume in the next frame's sequence pass
    GameTime,    // resume when Time::timeExact reaches `until`
    RealTime,    // resume when Time::realtimeExact reaches `until`
    EndOfFrame,  // resume after this frame's LateUpdate and render
};

struct SequenceState;

class Coroutine
{
  public:
    struct promise_type
    {
        std::coroutine_handle<> parent; // the sequence awaiting this one, if any
        SequenceState* state = nullptr; // set while a scheduler entry runs this frame

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume() const noexcept {}

  private:
    void Reset()
    {
        if (handle_)
        {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// What a running sequence waits on; owned by the scheduler.
struct SequenceState
{
    WaitKind wait = WaitKind::NextFrame;
    double until = 0.0;
    int suspendedFrame = 0;
    std::coroutine_handle<> top; // innermost running sequence
};

namespace detail
{
// The scheduler entry being resumed right now (one thread, so a plain global).
SequenceState*& CurrentSequence();
void SetWait(WaitKind kind, double until);
} // namespace detail

struct WaitForSeconds
{
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime
{
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

} // namespace mordane

/*
 * Answers a component's questions from its owner and passes its timed work to the current engine.
 * Name, tag and transform are read through the owner, so one must be set first. Sequences and
 * delayed calls are held by the engine, which ties them to this component by pointer or instance
 * id.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace mordane
{

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(const std::string& t) const { return owner_->tag == t; }

void Component::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
    {
        return;
    }
    // Stored even when the engine is not told: before waking, on an inactive object or once
    // destruction is queued, only the flag changes.
    enabled_ = enabled;
    if (awoken_ && owner_->activeInHierarchy() && !destroyQueued_)
    {
        Engine::Current().SetLive(this, enabled);
    }
}

void Component::StartCoroutine(Coroutine sequence) { Engine::Current().StartSequence(this, std::move(sequence)); }

void Component::StopAllCoroutines() { Engine::Current().StopSequences(this); }

void Component::ScheduleCall(std::function<void()> call, float seconds, bool realtime)
{
    Engine& engine = Engine::Current();
    Engine::Call c;
    c.owner = Handle<Component>(this);
    c.fn = std::move(call);
    c.realtime = realtime;
    c.due = (realtime ? Time::realtimeExact : Time::timeExact) + static_cast<double>(seconds);
    c.scheduledFrame = Time::frameCount;
    engine.calls_.push_back(std::move(c));
}

void Component::CancelInvoke()
{
    for (auto& c : Engine::Current().calls_)
    {
        if (c.owner.id() == instanceId())
        {
            // Marked, not erased, so a loop already walking the list keeps valid iterators;
            // IsInvoking skips marked calls.
            c.cancelled = true;
        }
    }
}

bool Component::IsInvoking() const
{
    for (const auto& c : Engine::Current().calls_)
    {
        if (!c.cancelled && c.owner.id() == instanceId())
        {
            return true;
        }
    }
    return false;
}

} // namespace mordane

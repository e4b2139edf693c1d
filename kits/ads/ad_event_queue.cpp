#include "kits/ads/ad_event_queue.h"

#include "engine/core/time.h"

#include <algorithm>

namespace mordane
{

AdEventQueue& AdEventQueue::Get()
{
    Engine& engine = Engine::Current();
    if (AdEventQueue* queue = engine.GetSystem<AdEventQueue>())
    {
        return *queue;
    }
    return engine.AddSystem<AdEventQueue>();
}

void AdEventQueue::Post(std::function<void()> event, double delaySeconds)
{
    entries_.push_back(
        {Time::realtimeExact + std::max(0.0, delaySeconds), Time::frameCount, posted_++, std::move(event)});
}

void AdEventQueue::BeginFrame()
{
    // Take out what is due before running any of it: events posted by a handler wait for a later
    // frame, and a handler may post or drop ad objects freely.
    std::vector<Entry> due;
    std::vector<Entry> waiting;
    for (Entry& e : entries_)
    {
        const bool ready = e.postedFrame < Time::frameCount && e.due <= Time::realtimeExact;
        (ready ? due : waiting).push_back(std::move(e));
    }
    entries_ = std::move(waiting);
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b)
              { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Entry& e : due)
    {
        e.event();
    }
}

} // namespace mordane

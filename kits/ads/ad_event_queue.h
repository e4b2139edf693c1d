#pragma once
// Where the simulated networks' answers wait for the frame loop. A network never calls the game
// back inside the call that caused the answer: it posts it here, and the queue delivers it at the
// start of a later frame, once its real-time delay has passed (real time, so a paused game still
// gets its ads). Added to the current engine on first use.
#include "engine/core/engine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace mordane
{

class AdEventQueue final : public EngineSystem
{
  public:
    static AdEventQueue& Get();

    // Runs `event` at the start of the first frame after this one at which `delaySeconds` of
    // real time have passed.
    void Post(std::function<void()> event, double delaySeconds = 0.0);
    void BeginFrame() override;

    std::size_t pending() const { return entries_.size(); }

  private:
    struct Entry
    {
        double due = 0.0;
        int postedFrame = 0;
        std::uint64_t order = 0;
        std::function<void()> event;
    };
    std::vector<Entry> entries_;
    std::uint64_t posted_ = 0;
};

} // namespace mordane

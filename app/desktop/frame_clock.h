#pragma once
// The window's measured step: each frame advances the game by the real time since the last one,
// with a long frame (a stall, a debugger stop, a window drag) clamped so the game never leaps.
#include <chrono>

namespace mordane
{

class FrameClock
{
  public:
    static constexpr double kMaxStepSeconds = 0.1;

    FrameClock() : last_(Clock::now()) {}

    // Real seconds since the last Tick (or Restart), unclamped: what scripts' waits and the frame
    // statistics count.
    double Tick()
    {
        const Clock::time_point now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return seconds;
    }
    // After an idle spell (minimised, unfocused): the next step starts from now, so the game
    // resumes where it stopped.
    void Restart() { last_ = Clock::now(); }

    // The game's step for a frame that took `realSeconds`.
    static float GameStep(double realSeconds)
    {
        return static_cast<float>(
            realSeconds < 0.0 ? 0.0 : (realSeconds > kMaxStepSeconds ? kMaxStepSeconds : realSeconds));
    }

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_;
};

} // namespace mordane

#pragma once
// A console script played alongside the window's frames: commands run between frames, `wait`
// holds for that much real time while the game plays on, `frames N` for N drawn frames. The
// script's end, `quit` or a failure ends the game with the script's exit code, except for an
// interactive script (standard input): its failures are printed and play goes on until `quit`.
#include "app/console.h"
#include "app/script_runner.h"

#include <memory>
#include <optional>
#include <string>

namespace mordane
{

// Standard input read without ever blocking the frame: lines as they arrive; none yet is not the
// end.
class StdinScript final : public ScriptSource
{
  public:
    explicit StdinScript(int fd = 0) : fd_(fd) {}
    bool Next(std::string& line, int& lineNumber) override;
    const std::string& label() const override { return label_; }
    bool ended() const { return ended_; }
    // The last Next gave a line (so a finished runner was stopped by that line, not by running dry).
    bool gaveLine() const { return gaveLine_; }

  private:
    void ReadAvailable();

    int fd_;
    std::string buffer_;
    std::string label_ = "<stdin>";
    int line_ = 0;
    bool ended_ = false;
    bool gaveLine_ = false;
};

class ScriptDriver
{
  public:
    // `stdinSource` is the source itself when it is the interactive standard input (not owned
    // separately: the runner owns it), else null.
    ScriptDriver(Console& console, std::unique_ptr<ScriptSource> source, StdinScript* stdinSource);

    // Before each frame, with the real seconds the last frame took. Runs what is due; returns the
    // exit code when the script ends the game.
    std::optional<int> Step(double realSeconds);
    // Still has commands to run or a wait in progress (the window does not idle meanwhile).
    bool running() const { return !done_; }

  private:
    ScriptRunner runner_;
    StdinScript* stdin_;
    double secondsLeft_ = 0.0;
    long framesLeft_ = 0;
    bool done_ = false;
};

} // namespace mordane

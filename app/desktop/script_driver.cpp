#include "app/desktop/script_driver.h"

#include <cerrno>
#include <cmath>
#include <poll.h>
#include <unistd.h>

namespace mordane
{
namespace
{
constexpr double kSlackSeconds = 1e-6;
} // namespace

void StdinScript::ReadAvailable()
{
    while (!ended_)
    {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0)
        {
            return;
        }
        char chunk[4096];
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
        {
            return;
        }
        if (n <= 0)
        {
            ended_ = true;
            return;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

bool StdinScript::Next(std::string& line, int& lineNumber)
{
    ReadAvailable();
    std::size_t eol = buffer_.find('\n');
    if (eol == std::string::npos && ended_ && !buffer_.empty())
    {
        eol = buffer_.size(); // the last line without its newline
    }
    gaveLine_ = eol != std::string::npos;
    if (!gaveLine_)
    {
        return false;
    }
    line = buffer_.substr(0, eol);
    buffer_.erase(0, std::min(eol + 1, buffer_.size()));
    lineNumber = ++line_;
    return true;
}

ScriptDriver::ScriptDriver(Console& console, std::unique_ptr<ScriptSource> source, StdinScript* stdinSource)
    : runner_(console, std::move(source)), stdin_(stdinSource)
{
}

std::optional<int> ScriptDriver::Step(double realSeconds)
{
    if (done_)
    {
        return std::nullopt;
    }
    if (secondsLeft_ > 0.0)
    {
        secondsLeft_ -= realSeconds;
        // (A microsecond's slack, so ten frames of 0.1 s make a second despite rounding.)
        if (secondsLeft_ > kSlackSeconds)
        {
            return std::nullopt;
        }
    }
    if (framesLeft_ > 0)
    {
        --framesLeft_;
        return std::nullopt;
    }
    for (;;)
    {
        const ScriptRunner::Step step = runner_.Next();
        if (!step.finished)
        {
            if (step.waitKind == CommandOutcome::Kind::WaitFrames)
            {
                const long frames = std::lround(step.waitAmount);
                if (frames <= 0)
                {
                    continue;
                }
                // The frame about to run is the first of them.
                framesLeft_ = frames - 1;
                return std::nullopt;
            }
            secondsLeft_ = step.waitAmount;
            if (secondsLeft_ <= 0.0)
            {
                continue;
            }
            return std::nullopt;
        }
        if (stdin_ == nullptr)
        {
            done_ = true;
            return step.exitCode;
        }
        // Standard input: `quit` ends the game; a failure was printed and play goes on; running
        // dry waits for more lines, and the input's end leaves the player playing.
        if (stdin_->gaveLine())
        {
            if (step.exitCode == 0)
            {
                done_ = true;
                return 0;
            }
            continue;
        }
        done_ = stdin_->ended();
        return std::nullopt;
    }
}

} // namespace mordane

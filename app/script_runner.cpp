/*
 * Pulls command lines from a source, hands each to the console and stops at the first outcome that
 * pauses or ends the script. Two sources sit behind one interface: a stream read a line at a time,
 * and a string split into commands up front. The runner keeps no position of its own; the source
 * does, so a call made after a wait carries on with the line after the one that waited.
 */
#include "app/script_runner.h"

#include <iostream>

namespace mordane
{
namespace
{
class StreamSource final : public ScriptSource
{
  public:
    // `owned_` is declared before `in_`, so it is already filled when `in_` picks its pointer;
    // swapping the two members would break that. Without an owned stream, the borrowed one must be
    // non-null and outlive this source.
    StreamSource(std::unique_ptr<std::istream> owned, std::istream* borrowed, std::string label)
        : owned_(std::move(owned)), in_(owned_ ? owned_.get() : borrowed), label_(std::move(label))
    {
    }
    bool Next(std::string& line, int& lineNumber) override
    {
        if (!std::getline(*in_, line))
        {
            return false;
        }
        lineNumber = ++line_;
        return true;
    }
    const std::string& label() const override { return label_; }

  private:
    std::unique_ptr<std::istream> owned_;
    std::istream* in_;
    std::string label_;
    int line_ = 0;
};

class ExecSource final : public ScriptSource
{
  public:
    explicit ExecSource(const std::string& text) : commands_(Console::SplitCommands(text)) {}
    bool Next(std::string& line, int& lineNumber) override
    {
        if (next_ >= commands_.size())
        {
            return false;
        }
        line = commands_[next_++];
        // Taken after the increment, so the command at index 0 reports number 1.
        lineNumber = static_cast<int>(next_);
        return true;
    }
    const std::string& label() const override { return label_; }

  private:
    std::vector<std::string> commands_;
    std::size_t next_ = 0;
    std::string label_ = "<exec>";
};
} // namespace

std::unique_ptr<ScriptSource> StreamScript(std::unique_ptr<std::istream> owned, std::istream* borrowed,
                                           std::string label)
{
    return std::make_unique<StreamSource>(std::move(owned), borrowed, std::move(label));
}

std::unique_ptr<ScriptSource> ExecScript(const std::string& text) { return std::make_unique<ExecSource>(text); }

ScriptRunner::ScriptRunner(Console& console, std::unique_ptr<ScriptSource> source)
    : console_(console), source_(std::move(source))
{
}

ScriptRunner::Step ScriptRunner::Next()
{
    std::string line;
    int lineNumber = 0;
    while (source_->Next(line, lineNumber))
    {
        const CommandOutcome outcome = console_.ExecuteLine(line);
        const std::string where = source_->label() + ":" + std::to_string(lineNumber) + ": ";
        switch (outcome.kind)
        {
        case CommandOutcome::Kind::Ok: break;
        case CommandOutcome::Kind::WaitSeconds:
        case CommandOutcome::Kind::WaitFrames: return Step{false, 0, outcome.kind, outcome.amount};
        case CommandOutcome::Kind::AssertFailed:
            std::cerr << where << outcome.message << std::endl;
            return Step{true, 1};
        case CommandOutcome::Kind::Error:
            std::cerr << where << outcome.message << std::endl;
            return Step{true, 2};
        case CommandOutcome::Kind::Quit: return Step{true, 0};
        }
    }
    // Running out of lines counts as success, and so does a script with no lines.
    return Step{true, 0};
}

} // namespace mordane

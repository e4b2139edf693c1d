#pragma once
// Feeds a script to the console line by line and turns outcomes into the exit code:
// 0 at the end (or `quit`), 1 for a failed assert, 2 for a command that cannot run.
// Failures print "FILE:LINE: TEXT" on standard error.
#include "app/console.h"

#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace mordane
{

class ScriptSource
{
  public:
    virtual ~ScriptSource() = default;
    // The next line and its number; false at the end.
    virtual bool Next(std::string& line, int& lineNumber) = 0;
    virtual const std::string& label() const = 0;
};

// Lines of a stream (a file, or standard input read as it arrives).
std::unique_ptr<ScriptSource> StreamScript(std::unique_ptr<std::istream> owned, std::istream* borrowed,
                                           std::string label);
// The `;`-separated commands of --exec, numbered from 1, labelled "<exec>".
std::unique_ptr<ScriptSource> ExecScript(const std::string& text);

class ScriptRunner
{
  public:
    ScriptRunner(Console& console, std::unique_ptr<ScriptSource> source);

    struct Step
    {
        bool finished = false;
        int exitCode = 0;
        CommandOutcome::Kind waitKind = CommandOutcome::Kind::Ok;
        double waitAmount = 0.0;
    };
    // Runs commands until one waits (the host advances time) or the script ends.
    Step Next();

  private:
    Console& console_;
    std::unique_ptr<ScriptSource> source_;
};

} // namespace mordane

#pragma once
// The console language: one command a line, `#` starts a comment, double quotes group words.
// The same commands run from --script, --exec and the desktop console window.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mordane
{

using Args = std::vector<std::string>;

struct CommandOutcome
{
    enum class Kind
    {
        Ok,
        WaitSeconds,  // advance `amount` seconds of real time
        WaitFrames,   // advance `amount` frames
        AssertFailed, // exit 1
        Error,        // the command could not run: exit 2
        Quit,
    };
    Kind kind = Kind::Ok;
    double amount = 0.0;
    std::string message;

    static CommandOutcome Ok() { return {}; }
    static CommandOutcome Fail(std::string text) { return {Kind::AssertFailed, 0.0, std::move(text)}; }
    static CommandOutcome Error(std::string text) { return {Kind::Error, 0.0, std::move(text)}; }
};

class Console
{
  public:
    using Handler = std::function<CommandOutcome(const Args& args)>;

    // `name` is one or two words ("wait", "assert prefs"); the handler gets the words after it.
    void Register(const std::string& name, const std::string& usage, Handler handler);
    CommandOutcome Execute(const Args& tokens);
    CommandOutcome ExecuteLine(std::string_view line);
    std::vector<std::string> Usage() const;

    // Splits a line into words; false with a reason for an unclosed quote.
    static bool Tokenize(std::string_view line, Args& out, std::string& error);
    // Splits --exec text on `;` outside quotes.
    static std::vector<std::string> SplitCommands(std::string_view text);

    // Where printing commands (state, ui, prefs dump, stats) write their lines.
    std::function<void(const std::string&)> print = [](const std::string&) {};

  private:
    struct Entry
    {
        std::string usage;
        Handler handler;
    };
    std::map<std::string, Entry> commands_;
};

// Helpers for handlers: strict number parsing, so "5x" is an error, not 5.
bool ParseInt(const std::string& text, int& out);
bool ParseDouble(const std::string& text, double& out);

} // namespace mordane

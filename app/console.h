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
    // An Error for words the command cannot take: Console::Execute writes the registered usage as
    // its message, so a usage is typed once, where the command is registered.
    bool badArguments = false;

    static CommandOutcome Ok() { return {}; }
    static CommandOutcome Fail(std::string text) { return {Kind::AssertFailed, 0.0, std::move(text)}; }
    static CommandOutcome Error(std::string text) { return {Kind::Error, 0.0, std::move(text)}; }
    static CommandOutcome BadArguments() { return {Kind::Error, 0.0, {}, true}; }
};

// How a command is written, as `help` lists it ("prefs set KEY INT"), and a hint on its words
// that the usage error adds in brackets ("a 32-bit whole number"). A plain string is a form alone.
struct CommandUsage
{
    CommandUsage(const char* form) : form(form) {}
    CommandUsage(std::string form, std::string hint = {}) : form(std::move(form)), hint(std::move(hint)) {}

    std::string form;
    std::string hint;
};

class Console
{
  public:
    using Handler = std::function<CommandOutcome(const Args& args)>;

    // `name` is one or two words ("wait", "assert prefs"); the handler gets the words after it.
    void Register(const std::string& name, CommandUsage usage, Handler handler);
    CommandOutcome Execute(const Args& tokens);
    CommandOutcome ExecuteLine(std::string_view line);
    // Every command's form, by name.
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
        CommandUsage usage;
        Handler handler;
    };
    static CommandOutcome Run(const Entry& entry, const Args& args);
    std::map<std::string, Entry> commands_;
};

// Helpers for handlers: strict number parsing, so "5x" is an error, not 5, and a double is finite.
bool ParseInt(const std::string& text, int& out);
bool ParseDouble(const std::string& text, double& out);
// An assert's answer: Ok when `same`, else the failure "WHAT: expected WANT, got GOT".
CommandOutcome Expect(bool same, const std::string& what, const std::string& want, const std::string& got);

} // namespace mordane

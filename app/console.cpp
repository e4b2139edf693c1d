/*
 * Turns text into commands and runs them. SplitCommands cuts a text at semicolons, Tokenize breaks
 * one command into words, and Execute finds the handler by its first two words or its first one
 * and passes on the rest as arguments. The splitter leaves quotes and escapes in place because
 * Tokenize is the step that resolves them, so the two must agree on quoting. The parse helpers let
 * handlers refuse malformed numbers before they act.
 */
#include "app/console.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace mordane
{

void Console::Register(const std::string& name, CommandUsage usage, Handler handler)
{
    // Registering a name again replaces the earlier usage and handler.
    commands_.insert_or_assign(name, Entry{std::move(usage), std::move(handler)});
}

CommandOutcome Console::Run(const Entry& entry, const Args& args)
{
    CommandOutcome outcome = entry.handler(args);
    // Handlers only raise the flag; the text is built here from the entry, replacing whatever
    // message the handler left.
    if (outcome.badArguments)
    {
        const CommandUsage& usage = entry.usage;
        outcome.message = "usage: " + usage.form + (usage.hint.empty() ? "" : " (" + usage.hint + ")");
    }
    return outcome;
}

CommandOutcome Console::Execute(const Args& tokens)
{
    if (tokens.empty())
    {
        return CommandOutcome::Ok();
    }
    // The longer name wins: "assert prefs" before "assert".
    if (tokens.size() >= 2)
    {
        // "ads video none" looks up "ads video" and passes on just "none". If no such pair exists,
        // the second word becomes the first argument of the one-word command below.
        auto it = commands_.find(tokens[0] + " " + tokens[1]);
        if (it != commands_.end())
        {
            return Run(it->second, Args(tokens.begin() + 2, tokens.end()));
        }
    }
    auto it = commands_.find(tokens[0]);
    if (it != commands_.end())
    {
        return Run(it->second, Args(tokens.begin() + 1, tokens.end()));
    }
    // Name the known forms of a two-word command to help the writer of the script.
    std::string known;
    for (const auto& [name, entry] : commands_)
    {
        // rfind from position 0 is a prefix test. The added space keeps "ad" from matching "ads
        // off".
        if (name.rfind(tokens[0] + " ", 0) == 0)
        {
            known += (known.empty() ? "" : ", ") + name;
        }
    }
    if (!known.empty())
    {
        return CommandOutcome::Error("unknown form of \"" + tokens[0] + "\"" +
                                     (tokens.size() >= 2 ? " \"" + tokens[1] + "\"" : std::string()) +
                                     " (known: " + known + ")");
    }
    return CommandOutcome::Error("unknown command \"" + tokens[0] + "\"");
}

CommandOutcome Console::ExecuteLine(std::string_view line)
{
    Args tokens;
    std::string error;
    if (!Tokenize(line, tokens, error))
    {
        return CommandOutcome::Error(error);
    }
    return Execute(tokens);
}

std::vector<std::string> Console::Usage() const
{
    std::vector<std::string> out;
    for (const auto& [name, entry] : commands_)
    {
        out.push_back(entry.usage.form);
    }
    return out;
}

// On an unclosed quote this returns false with error set, and out may already hold the words
// before it.
bool Console::Tokenize(std::string_view line, Args& out, std::string& error)
{
    out.clear();
    std::string current;
    bool inWord = false;
    bool inQuote = false;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        const char c = line[i];
        if (inQuote)
        {
            // Inside quotes a backslash escapes only a quote or another backslash; before anything
            // else it is kept as an ordinary character.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
            {
                current.push_back(line[++i]);
            }
            else if (c == '"')
            {
                inQuote = false;
            }
            else
            {
                current.push_back(c);
            }
            continue;
        }
        // Outside quotes this drops the rest of the line even in mid-word: a#b gives a.
        if (c == '#')
        {
            break;
        }
        if (c == '"')
        {
            inQuote = true;
            // Set at the opening quote so that "" still yields an empty word. A quote does not end
            // a word either: ab"c d" is the single word abc d.
            inWord = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        {
            if (inWord)
            {
                out.push_back(current);
                current.clear();
                inWord = false;
            }
            continue;
        }
        current.push_back(c);
        inWord = true;
    }
    if (inQuote)
    {
        error = "unclosed quote";
        return false;
    }
    if (inWord)
    {
        out.push_back(current);
    }
    return true;
}

// Text like a "x;y"; b gives two pieces, since the first semicolon is quoted. A trailing semicolon
// adds an empty piece, which Execute accepts as a command that does nothing.
std::vector<std::string> Console::SplitCommands(std::string_view text)
{
    std::vector<std::string> out;
    std::string current;
    bool inQuote = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        // The pair is copied whole so that an escaped quote does not flip inQuote.
        if (c == '\\' && inQuote && i + 1 < text.size())
        {
            current.push_back(c);
            current.push_back(text[++i]);
            continue;
        }
        if (c == '"')
        {
            inQuote = !inQuote;
        }
        if (c == ';' && !inQuote)
        {
            out.push_back(current);
            current.clear();
            continue;
        }
        current.push_back(c);
    }
    out.push_back(current);
    return out;
}

// The whole text must be one decimal number: "12x" fails because end stops at the x. On failure
// out keeps its old value.
bool ParseInt(const std::string& text, int& out)
{
    if (text.empty())
    {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would look
    // like a new one.
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Where long is 64 bits, 3000000000 parses without error and only the INT_MAX test refuses it.
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < INT_MIN || v > INT_MAX)
    {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool ParseDouble(const std::string& text, double& out)
{
    if (text.empty())
    {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // "nan" and "inf" parse, but no command means them: a wait would never end, a hurt never kill.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v))
    {
        return false;
    }
    out = v;
    return true;
}

CommandOutcome Expect(bool same, const std::string& what, const std::string& want, const std::string& got)
{
    return same ? CommandOutcome::Ok() : CommandOutcome::Fail(what + ": expected " + want + ", got " + got);
}

} // namespace mordane

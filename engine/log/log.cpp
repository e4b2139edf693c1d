/*
 * Passes each message through Write, which prints it, keeps it and hands it to the listener, in
 * that order. Settings and kept lines share one state object; the level and the echo switch affect
 * printing alone.
 */
#include "engine/log/log.h"

#include <cstdio>

namespace mordane
{
namespace
{
struct LogState
{
    LogLevel level = LogLevel::Info;
    bool echo = true;
    std::deque<std::string> recent;
    Log::Listener listener;
};

LogState& State()
{
    // Built on the first call, so logging also works from constructors of other static objects.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warn: return "[warn] ";
    case LogLevel::Error: return "[error] ";
    case LogLevel::Off: break;
    }
    return "";
}
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warn, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text)
{
    LogState& s = State();
    // Off is meant as a threshold: a message sent with it is neither kept nor passed on. As the
    // threshold it outranks Error (3 against 2), so nothing is printed.
    if (level == LogLevel::Off)
    {
        return;
    }
    // Every line is kept for `assert log`; the level only decides what is printed.
    if (s.echo && level >= s.level)
    {
        std::string line = Prefix(level);
        line.append(text);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stdout);
        // Flushed per line so the text is not left in the buffer if the program stops abruptly.
        std::fflush(stdout);
    }
    s.recent.emplace_back(text);
    // Each call adds one line, so dropping one is enough to hold the limit.
    if (s.recent.size() > kKeptLines)
    {
        s.recent.pop_front();
    }
    if (s.listener)
    {
        // Runs after the line is stored, so Recent() already includes it; a listener that logs
        // re-enters Write.
        s.listener(level, text);
    }
}

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::Level() { return State().level; }

// Matching is case-sensitive, and `out` keeps its value when the result is false.
bool Log::ParseLevel(std::string_view name, LogLevel& out)
{
    if (name == "info") { out = LogLevel::Info; return true; }
    if (name == "warn" || name == "warning") { out = LogLevel::Warn; return true; }
    if (name == "error") { out = LogLevel::Error; return true; }
    if (name == "off") { out = LogLevel::Off; return true; }
    return false;
}

void Log::SetEcho(bool echo) { State().echo = echo; }
const std::deque<std::string>& Log::Recent() { return State().recent; }

bool Log::RecentContains(std::string_view text)
{
    for (const std::string& line : State().recent)
    {
        if (line.find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

void Log::ClearRecent() { State().recent.clear(); }
void Log::SetListener(Listener listener) { State().listener = std::move(listener); }

} // namespace mordane

#pragma once
// The engine log: one line a message on standard output as "[info] text", "[warn] text" or
// "[error] text". The most recent lines stay in memory so the console can assert on them.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace mordane
{

enum class LogLevel
{
    Info = 0,
    Warn = 1,
    Error = 2,
    Off = 3,
};

class Log
{
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed (they are still kept for `assert log`).
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Parses "info", "warn", "error" or "off"; false for anything else.
    static bool ParseLevel(std::string_view name, LogLevel& out);

    // Printing can be turned off (unit tests) while lines are still kept in memory.
    static void SetEcho(bool echo);

    // Kept lines, oldest first, without the level prefix; at most kKeptLines.
    static const std::deque<std::string>& Recent();
    static bool RecentContains(std::string_view text);
    static void ClearRecent();

    // Extra listener for each written line (the desktop console window shows them).
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static void SetListener(Listener listener);

    static constexpr std::size_t kKeptLines = 4096;
};

// The short names the game's own code uses, as the engine's scripting layer would offer them.
inline void LogInfo(std::string_view text) { Log::Info(text); }
inline void LogWarning(std::string_view text) { Log::Warning(text); }
inline void LogError(std::string_view text) { Log::Error(text); }

} // namespace mordane

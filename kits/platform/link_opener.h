#pragma once
// Opens web links in the desktop's browser. The opener program (xdg-open) runs as a program of
// its own with the link as its one argument, never through a shell; it gets no standard input,
// no standard output and none of the game's open files (the profile's lock among them), and the
// game does not wait for it. Until the app says a player's desktop is there, links are only
// recorded and logged, so headless runs and tests never start anything.
#include <string>
#include <string_view>
#include <vector>

namespace mordane
{

class LinkOpener
{
  public:
    static constexpr const char* kDefaultOpener = "xdg-open";

    // http and https links with something after the scheme and no spaces or control characters.
    static bool IsOpenable(std::string_view url);
    // False for a link that is not openable (with a warning) or an opener that could not start.
    static bool Open(const std::string& url);

    // On: Open starts the opener program. Off (the start): Open only records.
    static void SetLaunching(bool launching);
    static bool launching();
    // The program looked up on PATH (or a path); kDefaultOpener unless changed.
    static void SetOpenerProgram(std::string program);

    // Every link accepted so far, oldest first, whether launched or only recorded.
    static const std::vector<std::string>& Opened();
    static void ClearOpened();
    // Blocks until every opener started so far has ended (openers that ended are collected at
    // each Open anyway).
    static void WaitForOpeners();
};

} // namespace mordane

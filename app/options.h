#pragma once
// What the command line asks of a run of `mordane`.
#include <cstdint>
#include <string>

namespace mordane
{

struct Options
{
    bool headless = false;
    std::string profile;          // empty: the default path under $XDG_DATA_HOME
    std::uint64_t seed = 1;
    double step = 1.0 / 60.0;     // headless real step, seconds
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowGiven = false;     // --window was on the command line (it wins over the settings file)
    bool fullscreen = false;
    std::string script;           // "-" reads standard input as it arrives
    std::string exec;
    bool demo = false;
    std::string bot; // expert or newcomer: plays `mission` or `wave` by itself (see bot_trial.h)
    int mission = 0;
    int wave = 0;
    std::string logLevel = "info";
    std::string ads; // ready, none, fail (every kind of ad) or off; empty: the defaults
    bool restoreBackup = false; // put the profile's newest good backup in its place first
};

// A word on the command line that the game cannot take.
inline constexpr int kExitBadCommandLine = 2;

// Parses argv into `options`. Returns -1 to go on, or the exit code to stop with: 0 for --help
// and --version, kExitBadCommandLine for bad arguments (their messages are already printed).
int ParseCommandLine(int argc, char** argv, Options& options);

// $XDG_DATA_HOME/mordane/profile.db, or ~/.local/share/mordane/profile.db.
std::string DefaultProfilePath();

} // namespace mordane

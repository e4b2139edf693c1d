/*
 * Turns the command line into an Options value and works out the default profile path. Rules that
 * the parser can express, such as ranges, allowed words and exclusions, are declared with the
 * options. The remaining checks run after parsing and throw the parser's own error type, so one
 * handler prints every message and chooses the exit code.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

namespace mordane
{

int ParseCommandLine(int argc, char** argv, Options& options)
{
    CLI::App app{"Mordane: a first-person shooter. Plays in a window, or headless for tests and automation."};
    app.set_version_flag("--version", std::string("mordane ") + MORDANE_VERSION);
    app.add_flag("--headless", options.headless, "No window and no sound: run scripts, the demo or tests");
    app.add_option("--profile", options.profile, "Profile file (default " + DefaultProfilePath() + "; :memory: for none)");
    app.add_option("--seed", options.seed, "Seed of the game's random numbers");
    app.add_option("--step", options.step, "Headless frame step in seconds (default 1/60)")->check(CLI::PositiveNumber);
    // The parser holds a reference to this text and fills it during parse; it is split into width
    // and height only afterwards.
    std::string window;
    app.add_option("--window", window, "Window size WxH (default 1280x720)");
    app.add_flag("--fullscreen", options.fullscreen, "Desktop fullscreen");
    auto* script = app.add_option("--script", options.script, "Run console commands from FILE (- = standard input)");
    auto* exec = app.add_option("--exec", options.exec, "Run console commands given as \"CMD; CMD\"");
    script->excludes(exec);
    exec->excludes(script);
    app.add_flag("--demo", options.demo, "Play a short tour by itself and print its progress");
    auto* bot =
        app.add_option("--bot", options.bot, "A bot plays --mission N or --wave N and says how it went")
            ->check(CLI::IsMember({"expert", "newcomer"}));
    auto* mission = app.add_option("--mission", options.mission, "The mission the bot plays (1-20)")
                        ->check(CLI::Range(1, 20))
                        ->needs(bot);
    auto* wave = app.add_option("--wave", options.wave, "The survival wave the bot fights (1 and up)")
                     ->check(CLI::PositiveNumber)
                     ->needs(bot);
    mission->excludes(wave);
    bot->excludes("--demo");
    app.add_option("--log-level", options.logLevel, "info, warn, error or off")
        ->check(CLI::IsMember({"info", "warn", "warning", "error", "off"}));
    app.add_flag("--restore-backup", options.restoreBackup,
                 "Put the profile's newest good backup in its place (the file there is kept beside it)");
    app.add_option("--ads", options.ads, "Simulated ads: ready (fill), none (never fill), fail or off")
        ->check(CLI::IsMember({"ready", "none", "fail", "off"}));
    try
    {
        app.parse(argc, argv);
        // Declaring that --mission and --wave need --bot does not cover the reverse, so that is
        // checked here. 0 can stand for "not given" because both options refuse it.
        if (!options.bot.empty() && options.mission == 0 && options.wave == 0)
        {
            throw CLI::ValidationError("--bot", "needs --mission N or --wave N");
        }
        // A profile named on the command line is kept, even for a bot.
        if (!options.bot.empty() && options.profile.empty())
        {
            // The bot's loadout is written to the profile: never into the player's own.
            options.profile = ":memory:";
        }
        if (!window.empty())
        {
            int w = 0;
            int h = 0;
            char x = 0;
            char extra = 0;
            // The fourth conversion catches trailing text: "1280x720" fills three fields and
            // passes, "1280x720p" fills four and "1280" only one, so both are refused. Sizes from
            // 160x120 up to 16384 on either side are accepted, limits included.
            if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 160 ||
                h < 120 || w > 16384 || h > 16384)
            {
                throw CLI::ValidationError("--window", "expected WxH such as 1280x720, got \"" + window + "\"");
            }
            options.windowWidth = w;
            options.windowHeight = h;
            options.windowGiven = true;
        }
    }
    catch (const CLI::ParseError& e)
    {
        // --help and --version exit 0; every other word the game cannot take is a usage error,
        // the same 2 as a console command that cannot run (the parser's own codes mean nothing
        // to a script).
        return app.exit(e) == 0 ? 0 : kExitBadCommandLine;
    }
    return -1;
}

std::string DefaultProfilePath()
{
    // An empty variable counts as unset. With neither variable usable, the profile is a file
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    {
        return std::string(xdg) + "/mordane/profile.db";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    {
        return std::string(home) + "/.local/share/mordane/profile.db";
    }
    return "mordane-profile.db";
}

} // namespace mordane

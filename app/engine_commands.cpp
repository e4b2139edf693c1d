/*
 * Registers the console commands that work on the engine alone and reads stored preferences back
 * as text. Handlers with arguments check them first and answer BadArguments before anything
 * changes. Waits and `quit` only describe what should happen, in the CommandOutcome they return;
 * whoever runs the console carries it out. Several handlers hold `console` or `app` by reference,
 * so both must outlive the registered commands, and what is reached through `app` is looked up
 * when a command runs, not at registration.
 */
#include "app/engine_commands.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"

#include <cmath>
#include <sstream>

namespace mordane
{

// Finds the key in the store's full listing, because an entry there carries its value as text
// whatever its kind. `out` is written only when the key is found; on false it keeps what it held.
bool StoredValueText(PrefStore& store, const std::string& key, std::string& out)
{
    if (!store.HasKey(key))
    {
        return false;
    }
    for (const PrefStore::Entry& e : store.All())
    {
        if (e.key == key)
        {
            out = e.value;
            return true;
        }
    }
    return false;
}

namespace
{
// Stream formatting keeps six significant digits and drops trailing zeros, so 1 reads "1" and
// 0.30000001 reads "0.3", where std::to_string would give "1.000000" for the first.
std::string FormatNumber(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

void RegisterTimeCommands(Console& console)
{
    console.Register("wait", {"wait SECONDS", "a number of seconds, 0 or more"},
                     [](const Args& a)
                     {
                         double s = 0;
                         // The order matters: a[0] may be read only once the size is known to be
                         // 1, and `s` is worth comparing only after ParseDouble has succeeded.
                         if (a.size() != 1 || !ParseDouble(a[0], s) || s < 0)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         // Nothing sleeps here. The seconds go back to ScriptDriver, which counts
                         // them down by real time between frames; `wait 0` makes it go on to the
                         // next command at once.
                         return CommandOutcome{CommandOutcome::Kind::WaitSeconds, s, {}};
                     });
    console.Register("frames", {"frames N", "a whole number of frames, 0 or more"},
                     [](const Args& a)
                     {
                         int n = 0;
                         if (a.size() != 1 || !ParseInt(a[0], n) || n < 0)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         // The count travels as a double because the outcome has one amount for
                         // both kinds of wait. ScriptDriver rounds it back to a whole number:
                         // `frames 3` leaves framesLeft_ at 2, since the frame about to run is the
                         // first of them.
                         return CommandOutcome{CommandOutcome::Kind::WaitFrames, static_cast<double>(n), {}};
                     });
}

void RegisterScriptCommands(Console& console)
{
    console.Register("quit", "quit",
                     [](const Args&) {
                         return CommandOutcome{CommandOutcome::Kind::Quit, 0, {}};
                     });
    console.Register("help", "help",
                     [&console](const Args&)
                     {
                         for (const std::string& line : console.Usage())
                         {
                             console.print(line);
                         }
                         return CommandOutcome::Ok();
                     });
}

void RegisterPrefsCommands(Console& console, AppContext& app)
{
    console.Register("prefs get", "prefs get KEY",
                     [&app, &console](const Args& a)
                     {
                         if (a.size() != 1)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         std::string value;
                         // A missing key is an answer here, not an error, so a script goes on;
                         // `assert prefs` is the command that fails on it.
                         console.print(StoredValueText(*app.store, a[0], value) ? a[0] + "=" + value
                                                                                : a[0] + " is not set");
                         return CommandOutcome::Ok();
                     });
    console.Register("prefs set", {"prefs set KEY INT", "a 32-bit whole number"},
                     [&app](const Args& a)
                     {
                         int v = 0;
                         if (a.size() != 2 || !ParseInt(a[1], v))
                         {
                             return CommandOutcome::BadArguments();
                         }
                         app.store->SetInt(a[0], v);
                         return CommandOutcome::Ok();
                     });
    console.Register("prefs set-string", {"prefs set-string KEY TEXT", "quote TEXT when it has spaces"},
                     [&app](const Args& a)
                     {
                         if (a.size() != 2)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         app.store->SetString(a[0], a[1]);
                         return CommandOutcome::Ok();
                     });
    console.Register("prefs dump", "prefs dump",
                     [&app, &console](const Args& a)
                     {
                         if (!a.empty())
                         {
                             return CommandOutcome::BadArguments();
                         }
                         for (const PrefStore::Entry& e : app.store->All())
                         {
                             console.print(e.key + " " + PrefKindName(e.kind) + " " + e.value);
                         }
                         return CommandOutcome::Ok();
                     });
}

void RegisterPrefsAsserts(Console& console, AppContext& app)
{
    console.Register("assert prefs", "assert prefs KEY VALUE",
                     [&app](const Args& a)
                     {
                         if (a.size() != 2)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         std::string actual;
                         if (!StoredValueText(*app.store, a[0], actual))
                         {
                             return CommandOutcome::Fail("prefs " + a[0] + ": expected " + a[1] +
                                                         ", but the key is not set");
                         }
                         double want = 0;
                         double got = 0;
                         // Equal text passes at once, which is how strings match. Otherwise both
                         // sides must parse as numbers and be exactly equal, so a stored 1
                         // satisfies an expected 1.0. The parses come before the comparison in the
                         // chain because they are what fills `want` and `got`.
                         const bool same = actual == a[1] || (ParseDouble(a[1], want) &&
                                                              ParseDouble(actual, got) && want == got);
                         return Expect(same, "prefs " + a[0], a[1], actual);
                     });
    console.Register("assert no-prefs", "assert no-prefs KEY",
                     [&app](const Args& a)
                     {
                         if (a.size() != 1)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         std::string actual;
                         // Passes by absence: a key that is present fails even when its value is
                         // empty, and the message shows the value found.
                         if (StoredValueText(*app.store, a[0], actual))
                         {
                             return CommandOutcome::Fail("prefs " + a[0] + ": expected no key, got " +
                                                         actual);
                         }
                         return CommandOutcome::Ok();
                     });
}

void RegisterSceneAsserts(Console& console)
{
    console.Register("assert scene", "assert scene NAME",
                     [](const Args& a)
                     {
                         if (a.size() != 1)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         const std::string& actual = SceneManager::ActiveSceneName();
                         // An empty name is shown as "(none)", so that the failure message does
                         // not end in a blank.
                         return Expect(actual == a[0], "scene", a[0], actual.empty() ? "(none)" : actual);
                     });
    console.Register("assert timescale", "assert timescale VALUE",
                     [](const Args& a)
                     {
                         double want = 0;
                         if (a.size() != 1 || !ParseDouble(a[0], want))
                         {
                             return CommandOutcome::BadArguments();
                         }
                         // A tolerance instead of equality, because a decimal such as 0.3 has no
                         // exact binary form: 0.30005 passes against 0.3, and 0.301 does not.
                         const bool same = !(std::fabs(want - Time::timeScale) > 1e-4);
                         return Expect(same, "timescale", a[0], FormatNumber(Time::timeScale));
                     });
    console.Register("assert count", "assert count TAG N",
                     [](const Args& a)
                     {
                         int want = 0;
                         if (a.size() != 2 || !ParseInt(a[1], want))
                         {
                             return CommandOutcome::BadArguments();
                         }
                         // The size becomes an int to be compared with the signed `want`; a
                         // negative N is accepted as a number but can never match.
                         const auto got = static_cast<int>(GameObject::FindGameObjectsWithTag(a[0]).size());
                         return Expect(got == want, "count " + a[0], a[1], std::to_string(got));
                     });
}

// Each row of the table yields two commands, so the log and the sound backend share the same
// handlers: "log" gives `assert log` and `log clear`, "sound" gives `assert sound` and `sound
// clear`. Another record would need only a row with its texts and its two functions.
void RegisterLogAndSoundCommands(Console& console)
{
    // What the log and the sound backend recorded, asserted since their last clear.
    struct Record
    {
        const char* name;
        const char* argument;
        const char* before; // the expected entry reads: before + argument + after
        const char* after;
        bool (*contains)(std::string_view);
        void (*clear)();
    };
    static constexpr Record kRecords[] = {
        {"log", "\"TEXT\"", "a line containing \"", "\"", &Log::RecentContains, &Log::ClearRecent},
        {"sound", "NAME", "\"", "\" to have played", &Audio::WasPlayed, &Audio::ClearLog},
    };
    for (const Record& record : kRecords)
    {
        const std::string name = record.name;
        // `record` and `name` are copied into the handler, because `name` ends with this pass of
        // the loop while the handler is called long after it.
        console.Register("assert " + name, "assert " + name + " " + record.argument,
                         [record, name](const Args& a)
                         {
                             if (a.size() != 1)
                             {
                                 return CommandOutcome::BadArguments();
                             }
                             if (!record.contains(a[0]))
                             {
                                 // For `assert sound Boom` the pieces join to: sound: expected
                                 // "Boom" to have played since the last `sound clear`.
                                 return CommandOutcome::Fail(name + ": expected " + record.before + a[0] +
                                                             record.after + " since the last `" + name +
                                                             " clear`");
                             }
                             return CommandOutcome::Ok();
                         });
        console.Register(name + " clear", name + " clear",
                         [record](const Args&)
                         {
                             record.clear();
                             return CommandOutcome::Ok();
                         });
    }
}

void RegisterMeasureCommands(Console& console, AppContext& app)
{
    console.Register("stats", "stats | stats clear",
                     [&app, &console](const Args& a)
                     {
                         // `clear` is an argument of `stats`, not a command of its own, so it must
                         // be tested before the check that turns other arguments away.
                         if (a.size() == 1 && a[0] == "clear")
                         {
                             app.stats.Clear();
                             return CommandOutcome::Ok();
                         }
                         if (!a.empty())
                         {
                             return CommandOutcome::BadArguments();
                         }
                         console.print(app.stats.Summary());
                         return CommandOutcome::Ok();
                     });
    console.Register("screenshot", "screenshot FILE.png",
                     [&app](const Args& a)
                     {
                         if (a.size() != 1)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         // The hook is tested each time the command runs, so a run without a
                         // window gets a plain error instead of a call to nothing.
                         if (!app.screenshot)
                         {
                             return CommandOutcome::Error(
                                 "screenshot needs the desktop window (this run is headless)");
                         }
                         const std::string error = app.screenshot(a[0]);
                         // An empty string is the hook's sign of success; any other text becomes
                         // the command's error.
                         return error.empty() ? CommandOutcome::Ok() : CommandOutcome::Error(error);
                     });
}
} // namespace

void RegisterEngineCommands(Console& console, AppContext& app)
{
    RegisterTimeCommands(console);
    RegisterScriptCommands(console);
    RegisterPrefsCommands(console, app);
    RegisterPrefsAsserts(console, app);
    RegisterSceneAsserts(console);
    RegisterLogAndSoundCommands(console);
    RegisterMeasureCommands(console, app);
}

} // namespace mordane

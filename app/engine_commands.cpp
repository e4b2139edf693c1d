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
                         if (a.size() != 1 || !ParseDouble(a[0], s) || s < 0)
                         {
                             return CommandOutcome::BadArguments();
                         }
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
    console.Register(
        "assert prefs", "assert prefs KEY VALUE",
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
            const bool same =
                actual == a[1] || (ParseDouble(a[1], want) && ParseDouble(actual, got) && want == got);
            if (!same)
            {
                return CommandOutcome::Fail("prefs " + a[0] + ": expected " + a[1] + ", got " + actual);
            }
            return CommandOutcome::Ok();
        });
    console.Register("assert no-prefs", "assert no-prefs KEY",
                     [&app](const Args& a)
                     {
                         if (a.size() != 1)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         std::string actual;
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
                         if (actual != a[0])
                         {
                             return CommandOutcome::Fail("scene: expected " + a[0] + ", got " +
                                                         (actual.empty() ? "(none)" : actual));
                         }
                         return CommandOutcome::Ok();
                     });
    console.Register("assert timescale", "assert timescale VALUE",
                     [](const Args& a)
                     {
                         double want = 0;
                         if (a.size() != 1 || !ParseDouble(a[0], want))
                         {
                             return CommandOutcome::BadArguments();
                         }
                         if (std::fabs(want - Time::timeScale) > 1e-4)
                         {
                             return CommandOutcome::Fail("timescale: expected " + a[0] + ", got " +
                                                         FormatNumber(Time::timeScale));
                         }
                         return CommandOutcome::Ok();
                     });
    console.Register("assert count", "assert count TAG N",
                     [](const Args& a)
                     {
                         int want = 0;
                         if (a.size() != 2 || !ParseInt(a[1], want))
                         {
                             return CommandOutcome::BadArguments();
                         }
                         const auto got = static_cast<int>(GameObject::FindGameObjectsWithTag(a[0]).size());
                         if (got != want)
                         {
                             return CommandOutcome::Fail("count " + a[0] + ": expected " + a[1] + ", got " +
                                                         std::to_string(got));
                         }
                         return CommandOutcome::Ok();
                     });
}

void RegisterLogAndSoundCommands(Console& console)
{
    console.Register("assert log", "assert log \"TEXT\"",
                     [](const Args& a)
                     {
                         if (a.size() != 1)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         if (!Log::RecentContains(a[0]))
                         {
                             return CommandOutcome::Fail("log: expected a line containing \"" + a[0] +
                                                         "\" since the last `log clear`");
                         }
                         return CommandOutcome::Ok();
                     });
    console.Register("log clear", "log clear",
                     [](const Args&)
                     {
                         Log::ClearRecent();
                         return CommandOutcome::Ok();
                     });
    console.Register("assert sound", "assert sound NAME",
                     [](const Args& a)
                     {
                         if (a.size() != 1)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         if (!Audio::WasPlayed(a[0]))
                         {
                             return CommandOutcome::Fail("sound: expected \"" + a[0] +
                                                         "\" to have played since the last `sound clear`");
                         }
                         return CommandOutcome::Ok();
                     });
    console.Register("sound clear", "sound clear",
                     [](const Args&)
                     {
                         Audio::ClearLog();
                         return CommandOutcome::Ok();
                     });
}

void RegisterMeasureCommands(Console& console, AppContext& app)
{
    console.Register("stats", "stats | stats clear",
                     [&app, &console](const Args& a)
                     {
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
                         if (!app.screenshot)
                         {
                             return CommandOutcome::Error(
                                 "screenshot needs the desktop window (this run is headless)");
                         }
                         const std::string error = app.screenshot(a[0]);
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

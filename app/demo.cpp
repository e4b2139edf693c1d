/*
 * Plays a tour of the game with nobody at the keys. RunDemo clicks through the menus to mission 1
 * by button name, lets a DemoBot fight until the clear or failed menu appears, then clicks on to
 * the survival arena for one wave. Both fights run the same loop: the bot thinks, which sets
 * virtual input, then one frame is advanced so that the game reads it. A stage that fails ends the
 * tour with 1, so 0 needs both the mission won and the wave cleared.
 */
#include "app/demo.h"

#include "app/demo_bot.h"
#include "app/game_commands.h"
#include "app/headless_runner.h"
#include "content/game_content.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"
#include "game/survival/my_wave_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/ui_query.h"

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <memory>

namespace mordane
{
namespace
{
// Counted from 1. The button names in ReachMissionThroughTheMenus spell out mission 1 by hand, so
// they have to change together with this number, or the bot would get the layout of another
// mission than the one loaded.
constexpr int kDemoMission = 1;
constexpr double kGiveUpGameSeconds = 600.0;

// The first wave comes 5 s after the arena starts; give it time to come and be fought.
constexpr double kWaveGiveUpSeconds = 240.0;

// The arguments arrive as doubles, so a whole number is printed with %g and never %d. The flush
// makes progress show at once even when the output goes to a pipe or a file.
void Say(const char* format, double a = 0, double b = 0, double c = 0)
{
    std::printf("[demo] ");
    std::printf(format, a, b, c);
    std::printf("\n");
    std::fflush(stdout);
}
// Presses the named buttons as the pointer would, a frame apart; false (and why) when one cannot be.
bool Press(Engine& engine, AppContext& app, std::initializer_list<const char*> buttons)
{
    for (const char* name : buttons)
    {
        const ClickResult result = UiQuery::Click(name);
        // An empty error with no click means that something else lay over the button, and
        // coveredBy names it.
        if (!result.error.empty() || !result.clicked)
        {
            std::printf("[demo] cannot press %s: %s\n", name,
                        result.error.empty() ? ("covered by " + result.coveredBy).c_str() : result.error.c_str());
            return false;
        }
        // The frame lets the game act on this click before the next name is looked up, which may
        // belong to a screen the click opens.
        AdvanceFrames(engine, app, 1);
    }
    return true;
}

// The menus' way into mission 1: the main menu's play, then on the mode menu mission mode,
// chapter 1, mission 1, and the level loads.
bool ReachMissionThroughTheMenus(Engine& engine, AppContext& app)
{
    AdvanceFrames(engine, app, 2);
    if (!Press(engine, app, {"Play"}))
    {
        return false;
    }
    Say("main menu: play");
    // The same name as before, but a different screen: the first press left the main menu for the
    // weapon shop.
    if (!Press(engine, app, {"Play"}))
    {
        return false;
    }
    Say("weapon shop: play");
    if (!Press(engine, app,
               {"SelectMode(1)", "InitializeMode", "SelectChapter(1)", "InitializeChap", "SelectLevel(1)",
                "InitializeMission"}))
    {
        return false;
    }
    Say("mode menu: mission mode, chapter 1, mission %g", kDemoMission);
    return AdvanceUntilScene(engine, app, names::kChaptersScene);
}

// From the clear screen back to the menus, and on the mode menu survival.
bool ReachSurvivalThroughTheMenus(Engine& engine, AppContext& app)
{
    AdvanceFrames(engine, app, 2);
    // The wait for the main menu starts only if the press went through.
    if (!Press(engine, app, {"Menu"}) || !AdvanceUntilScene(engine, app, names::kMainMenuScene))
    {
        return false;
    }
    AdvanceFrames(engine, app, 2);
    if (!Press(engine, app, {"Play", "Play", "SelectMode(2)", "InitializeMode"}))
    {
        return false;
    }
    Say("mode menu: survival");
    return AdvanceUntilScene(engine, app, names::kSurvivalScene);
}

// The bot fights the arena's first wave; 0 once it is wiped out.
int PlaySurvivalWave(Engine& engine, AppContext& app)
{
    DemoBot bot(LoadedGameData().survival);
    const double start = Time::timeExact;
    // No real count is -1, so the first count seen is always printed.
    int lastLeft = -1;
    while (Time::timeExact - start < kWaveGiveUpSeconds)
    {
        bot.Think();
        AdvanceFrames(engine, app, 1);
        const MyWaveManager* waves = MyWaveManager::Instance();
        // Before wave 1 an enemy count of zero would read as a cleared wave, so nothing is judged
        // until the wave has begun.
        if (waves == nullptr || waves->waveNumber() < 1)
        {
            continue;
        }
        if (waves->enemies() != lastLeft)
        {
            lastLeft = waves->enemies();
            Say("wave %g: %g enemies left (%.1f s in the arena)", waves->waveNumber(), lastLeft,
                Time::timeExact - start);
        }
        // Tested before the failed menu: if the last enemy and the player fall in the same frame,
        // the wave counts as cleared.
        if (waves->enemies() <= 0)
        {
            // Without this the bot's last keys would stay held after it stops thinking.
            bot.Release();
            Say("survival wave %g cleared in %.1f s", waves->waveNumber(), Time::timeExact - start);
            return 0;
        }
        if (GameObject::FindWithTag(names::kFailedMenu) != nullptr)
        {
            bot.Release();
            Say("the player fell in wave %g after %.1f s", waves->waveNumber(), Time::timeExact - start);
            return 1;
        }
    }
    bot.Release();
    Say("gave up on the wave after %.0f s", kWaveGiveUpSeconds);
    return 1;
}
} // namespace

int RunDemo(Engine& engine, AppContext& app)
{
    const auto wallStart = std::chrono::steady_clock::now();
    Say("boot: menu scene up");
    if (!ReachMissionThroughTheMenus(engine, app))
    {
        Say("mission %g did not load", kDemoMission);
        return 1;
    }
    const GameData& data = LoadedGameData();
    // The missions are stored from index 0, so mission 1 is missions[0].
    DemoBot bot(data.missions[static_cast<std::size_t>(kDemoMission - 1)]);
    Say("mission %g: %g enemies to kill", kDemoMission, Constants::Get().enemiesLeft);

    int lastLeft = Constants::Get().enemiesLeft;
    const double start = Time::timeExact;
    while (Time::timeExact - start < kGiveUpGameSeconds)
    {
        bot.Think();
        AdvanceFrames(engine, app, 1);
        if (Constants::Get().enemiesLeft != lastLeft)
        {
            lastLeft = Constants::Get().enemiesLeft;
            Say("%g enemies left (%.1f s of play)", lastLeft, Time::timeExact - start);
        }
        // The clear menu decides the win, not the enemy count reaching zero.
        if (GameObject::FindWithTag(names::kClearMenu) != nullptr)
        {
            bot.Release();
            Say("mission won in %.1f s of play", Time::timeExact - start);
            if (!ReachSurvivalThroughTheMenus(engine, app))
            {
                Say("the survival arena did not load");
                return 1;
            }
            // The survival result becomes the result of the whole tour, so a won mission followed
            // by a lost wave returns 1.
            const int result = PlaySurvivalWave(engine, app);
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            Say("tour over in %.2f s of wall time", wall);
            return result;
        }
        if (GameObject::FindWithTag(names::kFailedMenu) != nullptr)
        {
            bot.Release();
            Say("the player fell after %.1f s of play", Time::timeExact - start);
            return 1;
        }
    }
    bot.Release();
    Say("gave up after %.0f s of play", kGiveUpGameSeconds);
    return 1;
}

} // namespace mordane

#include "app/bot_trial.h"

#include "app/demo_bot.h"
#include "app/game_commands.h"
#include "app/headless_runner.h"
#include "content/game_content.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"
#include "game/survival/my_wave_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "kits/ai/npc_brain.h"
#include "kits/fps/player_vitals.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace mordane
{
namespace
{
constexpr double kGiveUpSeconds = 600.0;
constexpr long kTraceFrames = 60;

// Weapon numbers are the shop's; -1 carries no second weapon.
struct Loadout
{
    int fromMission;
    int primary;
    int secondary;
    int grenades;
    int medikits;
};

// What a player who cleared every mission before once could have bought, at 3000 cash to start
// and each mission's bonus: the Hornet MP (2500) from mission 3, the Kestrel Carbine (5000) from
// mission 9, medikits (1500, two for 2500) as the cash allows, the Vanguard AR (6500) from
// mission 18. The pistol stays as the second weapon; the free grenade is kept.
constexpr std::array<Loadout, 5> kLoadouts{{
    {1, 1, -1, 1, 0},
    {3, 2, 1, 1, 0},
    {9, 4, 1, 1, 1},
    {13, 4, 1, 1, 2},
    {18, 5, 1, 1, 2},
}};

// Mission n's loadout; survival wave n takes mission n's.
void Equip(int stage)
{
    const Loadout* l = &kLoadouts.front();
    for (const Loadout& row : kLoadouts)
    {
        if (stage >= row.fromMission)
        {
            l = &row;
        }
    }
    PlayerPrefs::SetInt(prefkeys::kPrimaryWeaponIndex, l->primary);
    PlayerPrefs::SetInt(prefkeys::kSecondaryWeaponIndex, l->secondary);
    PlayerPrefs::SetInt(prefkeys::kTotalGranades, l->grenades);
    PlayerPrefs::SetInt(prefkeys::kTotalMedikits, l->medikits);
}

const PlayerVitals* Vitals()
{
    GameObject* p = GameObject::FindWithTag(tags::kPlayer);
    return p != nullptr ? p->GetComponentInChildren<PlayerVitals>() : nullptr;
}

bool MissionCleared()
{
    const Constants& s = Constants::Get();
    return s.allEnemiesDead && s.allTargetsDestroyed && s.allPickupsCollected && s.allHostagesSaved;
}

// Why the level was lost, or nullptr while it goes on.
const char* Failure()
{
    const PlayerVitals* vitals = Vitals();
    if (vitals == nullptr || vitals->dead())
    {
        return "failed: the player fell";
    }
    return GameObject::FindWithTag(names::kFailedMenu) != nullptr ? "failed: a hostage died" : nullptr;
}

// What was still to do when the time ran out.
std::string LeftToDo()
{
    const Constants& s = Constants::Get();
    std::string out;
    auto add = [&out](bool done, const std::string& what)
    {
        if (!done)
        {
            out += (out.empty() ? "" : ", ") + what;
        }
    };
    add(s.allEnemiesDead, std::to_string(NpcBrain::All().size()) + " enemies");
    add(s.allHostagesSaved, "hostages");
    add(s.allTargetsDestroyed, std::to_string(s.targetsToDestroy) + " targets");
    add(s.allPickupsCollected, "items");
    return out;
}

// A line a second in the log, to follow a run that goes wrong.
void Trace(const DemoBot& bot, double seconds)
{
    const GameObject* p = GameObject::FindWithTag(tags::kPlayer);
    const PlayerVitals* vitals = Vitals();
    if (p == nullptr || vitals == nullptr)
    {
        return;
    }
    const Vector3 at = p->transform().position();
    char line[200];
    std::snprintf(line, sizeof line, "bot %.0f s: at %.1f %.1f, health %.0f, %s (%.1f %.1f)", seconds, at.x,
                  at.z, vitals->hitPoints, bot.doing(), bot.goal().x, bot.goal().z);
    Log::Info(line);
}
} // namespace

int RunBotTrial(Engine& engine, AppContext& app)
{
    const Options& o = app.options;
    const bool survival = o.wave > 0;
    const int stage = survival ? o.wave : o.mission;
    const char* what = survival ? "wave" : "mission";
    AdvanceFrames(engine, app, 2);
    Equip(stage);
    if (survival)
    {
        StartSurvival();
    }
    else
    {
        StartMission(o.mission);
    }
    if (!AdvanceUntilScene(engine, app, survival ? names::kSurvivalScene : names::kChaptersScene))
    {
        std::printf("[bot] the %s did not load\n", survival ? "survival arena" : "mission");
        return 1;
    }
    // The level's first frame has run its start steps; a wave starts now rather than after the warm-up.
    AdvanceFrames(engine, app, 1);
    if (survival)
    {
        if (MyWaveManager* waves = MyWaveManager::Instance())
        {
            waves->StartWaveNow(o.wave);
        }
    }
    const GameData& data = LoadedGameData();
    DemoBot bot(survival ? data.survival : data.missions[static_cast<std::size_t>(o.mission - 1)],
                o.bot == "newcomer" ? BotHands::Newcomer() : BotHands::Expert());

    const double start = Time::timeExact;
    const char* verdict = "ran out of time";
    bool cleared = false;
    while (Time::timeExact - start < kGiveUpSeconds)
    {
        bot.Think();
        AdvanceFrames(engine, app, 1);
        if (Time::frameCount % kTraceFrames == 0)
        {
            Trace(bot, Time::timeExact - start);
        }
        const MyWaveManager* waves = MyWaveManager::Instance();
        if (survival ? waves != nullptr && waves->enemies() <= 0 : MissionCleared())
        {
            cleared = true;
            verdict = "cleared";
            break;
        }
        if (const char* failure = Failure())
        {
            verdict = failure;
            break;
        }
    }
    std::string timedOut;
    if (!cleared && verdict == std::string("ran out of time") && !survival)
    {
        timedOut = "ran out of time with " + LeftToDo() + " left";
        verdict = timedOut.c_str();
    }
    bot.Release();
    const PlayerVitals* vitals = Vitals();
    std::printf("[bot] %s %s %d seed %llu: %s in %.1f s (health %.0f, %d shots, %d medikits)\n",
                bot.hands().name, what, stage, static_cast<unsigned long long>(o.seed), verdict,
                Time::timeExact - start, vitals != nullptr ? std::max(0.0f, vitals->hitPoints) : 0.0f,
                bot.shotsFired(), bot.medikitsUsed());
    std::fflush(stdout);
    return cleared ? 0 : 1;
}

} // namespace mordane

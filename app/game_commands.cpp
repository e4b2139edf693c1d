/*
 * Starts the game's modes and drives play from the console, through the components the game itself
 * uses. Start commands write the selection into Constants, request the scene and then wait a
 * frame. Play commands find their objects in the current scene each time they run, so they keep
 * nothing across a scene change, and they report a needed object that is missing as an Error.
 * Commands that take N or "all" share two helpers: ParseCount turns the argument into a limit, and
 * NotEnough turns the number reached into the outcome.
 */
#include "app/game_commands.h"

#include "app/state_record.h"
#include "content/weapon_pictures.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/tags.h"
#include "engine/physics/collider.h"
#include "game/mission/explodeable_object.h"
#include "game/survival/my_wave_manager.h"
#include "game/world/playercontroller.h"
#include "kits/ai/npc_brain.h"
#include "kits/fps/first_person_motor.h"
#include "kits/fps/fps_hooks.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/kit_pickup.h"
#include "kits/fps/npc_health.h"
#include "kits/fps/player_vitals.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/zone_trigger.h"

#include <cmath>
#include <limits>

namespace mordane
{
namespace
{
constexpr float kLethalDamage = 100000.0f;

// "all" or a count of at least 1.
bool ParseCount(const Args& a, int& count)
{
    if (a.size() != 1)
    {
        return false;
    }
    if (a[0] == "all")
    {
        // The largest int stands for "all": no scene holds that many objects, so the tests of
        // `done` against `count` never stop a loop early, and NotEnough knows it as a request that
        // cannot fall short.
        count = std::numeric_limits<int>::max();
        return true;
    }
    return ParseInt(a[0], count) && count >= 1;
}

GameObject* Player()
{
    return GameObject::FindWithTag(tags::kPlayer);
}

PlayerVitals* Vitals()
{
    GameObject* p = Player();
    // The search covers the player's children too, so the vitals may sit on an object below the
    // tagged one. The result is null without a player and also for a player who has no vitals,
    // such as the trainee.
    return p != nullptr ? p->GetComponentInChildren<PlayerVitals>() : nullptr;
}

WeaponRack* Rack()
{
    GameObject* w = GameObject::Find(fps::kWeaponsName);
    return w != nullptr ? w->GetComponent<WeaponRack>() : nullptr;
}

// Falling short is an error only for a number: 3 asked and 2 done gives "only 2 living enemies
// could be reached, not 3", while "all" succeeds even with 0 done. What was done before the error
// stays done.
CommandOutcome NotEnough(const std::string& what, int done, int asked)
{
    if (asked != std::numeric_limits<int>::max() && done < asked)
    {
        return CommandOutcome::Error("only " + std::to_string(done) + " " + what + " could be reached, not " +
                                     std::to_string(asked));
    }
    return CommandOutcome::Ok();
}

CommandOutcome PlayKill(const Args& a)
{
    int count = 0;
    if (!ParseCount(a, count))
    {
        return CommandOutcome::BadArguments();
    }
    GameObject* player = Player();
    int done = 0;
    for (NpcBrain* brain : NpcBrain::All())
    {
        if (done >= count)
        {
            break;
        }
        // Dead enemies can still be in the list; they are passed over so that they do not use up
        // the count.
        if (brain->isDead())
        {
            continue;
        }
        // The enemy dies through its own damage path, from the player's side, as a shot would.
        const Vector3 from = player != nullptr ? player->transform().position() : Vector3(0.0f);
        // This works without a player as well: the blow then comes from the world's origin, with
        // no shooter to name.
        brain->TakeNpcDamage(kLethalDamage, Normalized(brain->transform().position() - from), from,
                             player != nullptr ? &player->transform() : nullptr, true, false, nullptr, 0.0f);
        ++done;
    }
    return NotEnough("living enemies", done, count);
}

CommandOutcome PlayRescue(const Args& a)
{
    int count = 0;
    if (!ParseCount(a, count))
    {
        return CommandOutcome::BadArguments();
    }
    GameObject* player = Player();
    Collider* body = player != nullptr ? player->GetComponent<Collider>() : nullptr;
    if (body == nullptr)
    {
        return CommandOutcome::Error("no player in this scene");
    }
    int done = 0;
    // Triggers woken by a rescue join the list as they wake.
    for (bool progress = true; progress && done < count;)
    {
        // Cleared before each pass and set again only by a zone that fires, so the loop ends after
        // a pass with nothing new. Suppose firing one zone wakes a second: with "all", pass one
        // fires the first, pass two the second, and pass three finds nothing and stops. The zones
        // are searched for once per pass, so one that wakes during a pass may have to wait for the
        // next.
        progress = false;
        for (ZoneTrigger* zone : FindObjectsOfType<ZoneTrigger>())
        {
            if (done >= count)
            {
                break;
            }
            if (zone->fired())
            {
                continue;
            }
            // The player is not moved; the zone is told that his collider is inside it. The zone
            // may not respond, so `fired` is read again and only a real firing counts.
            zone->OnTriggerStay(*body);
            if (zone->fired())
            {
                ++done;
                progress = true;
            }
        }
    }
    return NotEnough("rescue triggers", done, count);
}

CommandOutcome PlayPickup(const Args& a)
{
    int count = 0;
    if (!ParseCount(a, count))
    {
        return CommandOutcome::BadArguments();
    }
    GameObject* player = Player();
    if (player == nullptr)
    {
        return CommandOutcome::Error("no player in this scene");
    }
    int done = 0;
    for (KitPickup* pickup : FindObjectsOfType<KitPickup>())
    {
        const std::string& n = pickup->gameObject().name;
        // Only these three item names count as objectives, and other pickups are passed over
        // uncounted. Once the limit is reached, the rest of the list is skipped the same way.
        if (done >= count ||
            (n != names::kItemBriefcase && n != names::kItemFile && n != names::kItemNewspaper))
        {
            continue;
        }
        // An item marked for destruction can still be found until it is gone; without this test it
        // could be used and counted twice.
        if (pickup->gameObject().destroyPending())
        {
            continue;
        }
        pickup->Use(*player);
        ++done;
    }
    return NotEnough("objective items", done, count);
}

// Gives each target one hit that carries all the hit points it has left, and at least 1: 150 left
// means a hit of 150, and 0 left a hit of 1. Detonated targets are neither hit nor counted.
CommandOutcome PlayTarget(const Args& a)
{
    int count = 0;
    if (!ParseCount(a, count))
    {
        return CommandOutcome::BadArguments();
    }
    int done = 0;
    for (ExplodeableObject* target : FindObjectsOfType<ExplodeableObject>())
    {
        if (done >= count || target->isDetonated())
        {
            continue;
        }
        // Shots, through the weapon's own hit rule, until its hit points are gone.
        FpsHooks::Get().shotHitDefaultLayer.Call(target->gameObject(), std::max(1.0f, target->hitPoints));
        ++done;
    }
    return NotEnough("standing targets", done, count);
}

// The training ground's player has a controller of his own in place of the kit's vitals.
playercontroller* TrainingPlayer()
{
    GameObject* p = Player();
    return p != nullptr ? p->GetComponent<playercontroller>() : nullptr;
}

// The two kinds of player are tried in turn, the kit's vitals first and then the training
// controller. The final error therefore also covers a player who has neither.
CommandOutcome PlayHurt(const Args& a)
{
    double amount = 0;
    // The upper bound keeps the later cast to float in range: 1e39 is a valid double but larger
    // than the largest float.
    if (a.size() != 1 || !ParseDouble(a[0], amount) || amount <= 0 ||
        amount > std::numeric_limits<float>::max())
    {
        return CommandOutcome::BadArguments();
    }
    if (PlayerVitals* v = Vitals())
    {
        v->ApplyDamage(static_cast<float>(amount));
        return CommandOutcome::Ok();
    }
    if (playercontroller* trainee = TrainingPlayer())
    {
        trainee->Damage(static_cast<float>(amount));
        return CommandOutcome::Ok();
    }
    return CommandOutcome::Error("no player in this scene");
}

// Turns the player's view, as the mouse would: for scripted walks and screenshots.
CommandOutcome PlayLook(const Args& a)
{
    double yaw = 0;
    double pitch = 0;
    // NaN would slip through the range tests, since comparing it with a limit gives false;
    // isfinite is what stops it. The limits are inclusive, so a yaw of 360 and a pitch of -90
    // pass.
    if (a.size() != 2 || !ParseDouble(a[0], yaw) || !ParseDouble(a[1], pitch) || !std::isfinite(yaw) ||
        !std::isfinite(pitch) || std::fabs(yaw) > 360.0 || std::fabs(pitch) > 90.0)
    {
        return CommandOutcome::BadArguments();
    }
    GameObject* p = Player();
    FirstPersonMotor* legs = p != nullptr ? p->GetComponentInChildren<FirstPersonMotor>() : nullptr;
    if (legs == nullptr)
    {
        return CommandOutcome::Error("no player in this scene");
    }
    legs->SetLook(static_cast<float>(yaw), static_cast<float>(pitch));
    return CommandOutcome::Ok();
}

CommandOutcome PlayDie(const Args&)
{
    if (PlayerVitals* v = Vitals())
    {
        // The current hit points are added so that the blow exceeds whatever he has: 100 left
        // means damage of 100100.
        v->ApplyDamage(v->hitPoints + kLethalDamage);
        return CommandOutcome::Ok();
    }
    if (playercontroller* trainee = TrainingPlayer())
    {
        trainee->Damage(trainee->hitpointsLeft() + kLethalDamage);
        return CommandOutcome::Ok();
    }
    return CommandOutcome::Error("no player in this scene");
}

CommandOutcome PlayHostageKill(const Args&)
{
    // Kills only the first hostage found with hit points left and returns. The dead are passed
    // over, so repeating the command takes the next one.
    for (GameObject* h : GameObject::FindGameObjectsWithTag(names::kNpcMove))
    {
        if (auto* health = h->GetComponentInChildren<NpcHealth>(); health != nullptr && health->hitPoints > 0)
        {
            health->ApplyDamage(kLethalDamage, Vector3(0.0f), h->transform().position(), nullptr, false,
                                false);
            return CommandOutcome::Ok();
        }
    }
    return CommandOutcome::Error("no living hostage in this scene");
}

CommandOutcome PlayInvulnerable(const Args& a)
{
    PlayerVitals* vitals = Vitals();
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off"))
    {
        return CommandOutcome::BadArguments();
    }
    // The switch sits on the kit's vitals, so the trainee, who has none, ends here too.
    if (vitals == nullptr)
    {
        return CommandOutcome::Error("no player in this scene");
    }
    vitals->invulnerable = a[0] == "on";
    return CommandOutcome::Ok();
}

CommandOutcome PlayWave(const Args& a)
{
    int wave = 0;
    if (a.size() != 1 || !ParseInt(a[0], wave) || wave < 1)
    {
        return CommandOutcome::BadArguments();
    }
    MyWaveManager* waves = MyWaveManager::Instance();
    if (waves == nullptr)
    {
        return CommandOutcome::Error("no wave controller in this scene (start survival first)");
    }
    waves->StartWaveNow(wave);
    return CommandOutcome::Ok();
}

CommandOutcome PlayAlert(const Args&)
{
    // Every living enemy learns where the player stands and hunts him: a full firefight.
    GameObject* player = Player();
    if (player == nullptr)
    {
        return CommandOutcome::Error("no player in this scene");
    }
    for (NpcBrain* brain : NpcBrain::All())
    {
        brain->huntPlayer = true;
        brain->Alert(player->transform().position());
    }
    return CommandOutcome::Ok();
}

CommandOutcome PlayGrenade(const Args&)
{
    WeaponRack* rack = Rack();
    if (rack == nullptr)
    {
        return CommandOutcome::Error("no weapon rack in this scene");
    }
    // ThrowGrenade answers only yes or no, so the message names both causes.
    if (!rack->ThrowGrenade())
    {
        return CommandOutcome::Error("no grenade could be thrown (none left, or the hands are busy)");
    }
    return CommandOutcome::Ok();
}

CommandOutcome PlayWeapon(const Args& a)
{
    if (a.size() != 1 || (a[0] != "next" && a[0] != "prev"))
    {
        return CommandOutcome::BadArguments();
    }
    WeaponRack* rack = Rack();
    if (rack == nullptr)
    {
        return CommandOutcome::Error("no weapon rack in this scene");
    }
    rack->CycleWeapon(a[0] == "next" ? 1 : -1);
    return CommandOutcome::Ok();
}

void RegisterStartCommands(Console& console)
{
    // The help text and the check in the handler both use kMissionCount, so they stay in step when
    // the number of missions changes.
    const std::string missions = "1 to " + std::to_string(Constants::kMissionCount);
    console.Register("start mission", {"start mission N", missions},
                     [](const Args& a)
                     {
                         int n = 0;
                         if (a.size() != 1 || !ParseInt(a[0], n) || n < 1 || n > Constants::kMissionCount)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         StartMission(n);
                         // The scene switches at the end of the frame: let it happen before the next command.
                         return CommandOutcome{CommandOutcome::Kind::WaitFrames, 1.0, {}};
                     });
    console.Register("start survival", "start survival",
                     [](const Args& a)
                     {
                         if (!a.empty())
                         {
                             return CommandOutcome::BadArguments();
                         }
                         StartSurvival();
                         // The same one-frame wait as for a mission: ScriptDriver sets framesLeft_
                         // to 0 and returns, the frame runs and switches the scene, and the next
                         // command meets the new one.
                         return CommandOutcome{CommandOutcome::Kind::WaitFrames, 1.0, {}};
                     });
    console.Register("start training", "start training",
                     [](const Args& a)
                     {
                         if (!a.empty())
                         {
                             return CommandOutcome::BadArguments();
                         }
                         StartTraining();
                         return CommandOutcome{CommandOutcome::Kind::WaitFrames, 1.0, {}};
                     });
    console.Register("open", {"open TEMPLATE", "a template path such as Menus/GamePauseMenu"},
                     [](const Args& a)
                     {
                         if (a.size() != 1)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         if (!Resources::Exists(a[0]))
                         {
                             return CommandOutcome::Error("no template at resource path \"" + a[0] + "\"");
                         }
                         Instantiate(Resources::Load(a[0]));
                         return CommandOutcome::Ok();
                     });
}

void RegisterStateCommands(Console& console)
{
    console.Register("state", "state",
                     [&console](const Args&)
                     {
                         for (const auto& [field, value] : StateRecordFields())
                         {
                             console.print(field + "=" + value);
                         }
                         return CommandOutcome::Ok();
                     });
    console.Register("assert state", "assert state FIELD VALUE",
                     [](const Args& a)
                     {
                         if (a.size() != 2)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         std::string actual;
                         // An unknown field is an Error, kept apart from a failed comparison, so
                         // that a mistyped name is not taken for a wrong value.
                         if (!StateRecordField(a[0], actual))
                         {
                             return CommandOutcome::Error("the game state record has no field \"" + a[0] +
                                                          "\"");
                         }
                         // Compared as text only, unlike `assert prefs`: 1 does not match 1.0.
                         return Expect(actual == a[1], "state " + a[0], a[1], actual);
                     });
}

// Through the kits' own routines, as the player's hands and the enemies' guns would.
void RegisterPlayCommands(Console& console)
{
    console.Register("play kill", "play kill N|all", PlayKill);
    console.Register("play rescue", "play rescue N|all", PlayRescue);
    console.Register("play pickup", "play pickup N|all", PlayPickup);
    console.Register("play target", "play target N|all", PlayTarget);
    console.Register("play hurt", {"play hurt AMOUNT", "a number above 0"}, PlayHurt);
    console.Register("play die", "play die", PlayDie);
    console.Register("play hostage-kill", "play hostage-kill", PlayHostageKill);
    console.Register("play invulnerable", "play invulnerable on|off", PlayInvulnerable);
    console.Register("play alert", "play alert", PlayAlert);
    console.Register("play look", {"play look YAW PITCH", "degrees: yaw -360..360, pitch -90..90 (positive looks down)"},
                     PlayLook);
    console.Register("play wave", "play wave N", PlayWave);
    console.Register("play grenade", "play grenade", PlayGrenade);
    console.Register("play weapon", "play weapon next|prev", PlayWeapon);
}
} // namespace

// Each mission loads the same scene and is told apart by the chapter and level in Constants, so
// these are written before the load is requested. The number is not checked here: the console
// command has already held it to 1 to kMissionCount, and another caller must do the same.
void StartMission(int mission)
{
    Constants::Get().sceneToLoad = LevelKind::Mission;
    Constants::Get().selectedMode = 1;
    Constants::Get().selectedChapter = ChapterOfMission(mission);
    Constants::Get().chapterToLoad = Constants::Get().selectedChapter;
    Constants::Get().selectedLevel = mission;
    Constants::Get().skyLevel = 0;
    FillWeaponPictures();
    SceneManager::LoadScene(names::kChaptersScene);
}

// Sets only the mode and the kind of level; the chapter, level and sky left by an earlier mission
// stay in Constants.
void StartSurvival()
{
    Constants::Get().sceneToLoad = LevelKind::Survival;
    Constants::Get().selectedMode = 2;
    FillWeaponPictures();
    SceneManager::LoadScene(names::kSurvivalScene);
}

// Changes less than the other two starts: selectedMode keeps its last value, and no weapon
// pictures are filled in.
void StartTraining()
{
    Constants::Get().sceneToLoad = LevelKind::Training;
    SceneManager::LoadScene(names::kTrainingScene);
}

void RegisterGameCommands(Console& console, AppContext&)
{
    RegisterStartCommands(console);
    RegisterStateCommands(console);
    RegisterPlayCommands(console);
}

} // namespace mordane

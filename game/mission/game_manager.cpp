/*
 * Carries a mission from scene start to its end screen. Awake and OnEnable build the layout and
 * place the player, Start resets the objectives, and after that calls from outside drive it:
 * UpdateStatus tests four flags in the shared Constants and may start Clear, while FailMenu starts
 * Fail. Both endings are coroutines that hide the HUD, hold a loading panel over the view for a
 * moment and then instantiate their menu.
 */
#include "game/mission/game_manager.h"

#include "game/mission/mission_stats.h"

#include "game/ads/zv_ads_controller.h"
#include "game/mission/level_steps.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"

namespace mordane
{
namespace
{
constexpr float kClearCoverDelaySeconds = 2.0f;
constexpr float kFailCoverDelaySeconds = 2.0f;
constexpr float kCoverSeconds = 1.5f;
} // namespace

using level_steps::Handles;

std::string GameManager::WeaponPicture(int weapon)
{
    const int index = weapon == 0 ? 10 : weapon - 1;
    if (index < 0 || index >= Constants::kWeaponPictureCount)
    {
        return {};
    }
    return Constants::Get().gunsImagesArray[static_cast<std::size_t>(index)];
}

void GameManager::Awake()
{
    SetActiveIfThere(PlayerObj, true);
    SetEnabled(true);
    if (GameObject* o = GameObject::FindWithTag(names::kWeaponImage))
    {
        hudMenuWeaponImage = Handle<Image>(o->GetComponent<Image>());
    }
}

void GameManager::OnEnable()
{
    // Only a story mission builds a layout; in another mode the player is still moved to a
    // spawner, if one is found, and equipped.
    if (Constants::Get().sceneToLoad == LevelKind::Mission)
    {
        BuildLevel();
    }
    // Looked up after BuildLevel, so that a spawner inside the new layout can be found too.
    PlayerSpawner = Handle<GameObject>(GameObject::FindWithTag(names::kPlayerSpawner));
    if (GameObject* player = PlayerObj.Get(); player != nullptr && PlayerSpawner)
    {
        player->transform().SetPosition(PlayerSpawner->transform().position());
        player->transform().SetRotation(PlayerSpawner->transform().rotation());
    }
    // A separate handle from the PlayerObj moved above: this one is found by tag, and it is the
    // one both endings switch off.
    Player = Handle<GameObject>(GameObject::FindWithTag(tags::kPlayer));
    level_steps::EquipPlayer();
}

void GameManager::BuildLevel()
{
    const int index = Constants::Get().selectedLevel - 1;
    // The range tests come before the lookup, so the list is never indexed out of bounds: level 0
    // gives index -1 and stops here.
    if (index < 0 || index >= static_cast<int>(Levels.size()) || Levels[static_cast<std::size_t>(index)] == nullptr)
    {
        // No layout for this number: the player stands in an empty scene rather than crashing.
        Log::Error("no level layout for mission " + std::to_string(Constants::Get().selectedLevel));
        return;
    }
    Instantiate(Levels[static_cast<std::size_t>(index)]);
    Log::Info("Level Created");
    for (std::size_t kind = 0; kind < kSpawnerKinds.size(); ++kind)
    {
        if (GameObject::FindWithTag(kSpawnerKinds[kind].tag) == nullptr)
        {
            continue;
        }
        Log::Info(kSpawnerKinds[kind].logLine);
        // The list is reused for each kind, so after the loop it holds the spawners of the last
        // kind found, not of all four.
        rockets = Handles(GameObject::FindGameObjectsWithTag(kSpawnerKinds[kind].tag));
        for (const auto& spawner : rockets)
        {
            if (GameObject* s = spawner.Get())
            {
                Instantiate(explodeables[kind], s->transform().position(), s->transform().rotation());
            }
        }
    }
}

void GameManager::Start()
{
    // Set in Start, so Instance() does not yet give this controller while its first Awake and
    // OnEnable run.
    instance_ = Handle<GameManager>(this);
    level_steps::SetUpScreen(xx, yy, Cam.Get());
    agents = Handles(GameObject::FindGameObjectsWithTag(names::kFlesh));
    UpdateGunStatus();
    level_steps::ResetObjectives(agents, targetsToDestroy, hostages);
    MissionStats::Get().Begin();
    // Every start of a mission needs all its items again: a mission cleared or retried earlier in
    // the run would otherwise count down from 0 and could never be won.
    if (const int index = Constants::Get().selectedLevel - 1; index >= 0 && index < Constants::kMissionCount)
    {
        Constants::Get().pickableItems[static_cast<std::size_t>(index)] =
            Constants::kInitialPickableItems[static_cast<std::size_t>(index)];
    }
    SetActiveIfThere(Environment, true);
    hudMenu = Handle<GameObject>(GameObject::FindWithTag(names::kHudMenu));
    // Comes last, so that nothing earlier in Start can lower a flag the presets raise.
    ApplyChapterPresets();
}

void GameManager::ApplyChapterPresets()
{
    Constants& state = Constants::Get();
    switch (state.chapterToLoad)
    {
    // No case presets allEnemiesDead, so chapter 1, with the other three flags raised, waits on
    // that one alone.
    case 1:
        state.allPickupsCollected = true;
        state.allTargetsDestroyed = true;
        state.allHostagesSaved = true;
        break;
    case 2:
        state.allPickupsCollected = true;
        state.allTargetsDestroyed = true;
        break;
    case 3:
        state.allHostagesSaved = true;
        state.allPickupsCollected = true;
        break;
    case 4:
        state.allTargetsDestroyed = true;
        // Mission 16 is spared the pickups, which leaves the enemies and the hostages; another
        // mission loaded as chapter 4 must collect its items as well.
        if (state.selectedLevel == 16)
        {
            state.allPickupsCollected = true;
        }
        break;
    default: break;
    }
}

void GameManager::UpdateGunStatus()
{
    level_steps::ShowWeaponPicture(hudMenuWeaponImage);
}

void GameManager::UpdateStatus()
{
    Constants& state = Constants::Get();
    if (state.allEnemiesDead && state.allPickupsCollected && state.allTargetsDestroyed &&
        state.allHostagesSaved && !clearStarted_)
    {
        // Set before the coroutine starts, so a later call cannot begin a second clear. One rescue
        // can complete two objectives and run this test twice in a row.
        clearStarted_ = true;
        StartCoroutine(Clear());
    }
}

Coroutine GameManager::Clear()
{
    Log::Info("Mission cleared: every objective met");
    // The player and the camera rig stay in place for these 2 seconds; only then are they taken
    // down and the panel raised. With the 1.5 seconds under the panel, the waits before the menu
    // add up to 3.5 seconds.
    co_await WaitForSeconds{kClearCoverDelaySeconds};
    level_steps::DestroyCameraRig();
    level_steps::DestroyPlayerBody();
    SetActiveIfThere(Player, false);
    HideEveryThing();
    Log::Info("Mission cleared: showing the clear screen");
    SetActiveIfThere(loadingPanel, true);
    zv_AdsController::Instance()->ShowQuilloElseVireo();
    co_await WaitForSeconds{kCoverSeconds};
    SetActiveIfThere(loadingPanel, false);
    Instantiate(Resources::Load(names::kLevelClearMenu));
}

// Takes the player away at once, where Clear waits first. The camera rig and the death message
// stay until Fail has waited its 2 seconds.
void GameManager::FailMenu()
{
    level_steps::DestroyPlayerBody();
    level_steps::KeepTheView();
    SetActiveIfThere(Player, false);
    StartCoroutine(Fail());
}

Coroutine GameManager::Fail()
{
    HideEveryThing();
    co_await WaitForSeconds{kFailCoverDelaySeconds};
    level_steps::HideDeathMessage();
    level_steps::DestroyCameraRig();
    SetActiveIfThere(loadingPanel, true);
    zv_AdsController::Instance()->ShowQuilloElseVireo();
    co_await WaitForSeconds{kCoverSeconds};
    SetActiveIfThere(loadingPanel, false);
    Instantiate(Resources::Load(names::kLevelFailMenu));
}

void GameManager::HideEveryThing()
{
    level_steps::HideHud(hudMenu);
}

void GameManager::ShowEveryThing()
{
    level_steps::ShowHud(hudMenu);
}

} // namespace mordane

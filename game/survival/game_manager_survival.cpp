#include "game/survival/game_manager_survival.h"

#include "game/mission/game_manager.h"
#include "game/mission/level_steps.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/tags.h"
#include "engine/ui/image.h"

namespace mordane
{

using level_steps::Handles;

void GameManagerSurvival::Awake()
{
    SetActiveIfThere(playerObj, true);
    if (GameObject* o = GameObject::FindWithTag(names::kWeaponImage))
    {
        hudMenuWeaponImage = Handle<Image>(o->GetComponent<Image>());
    }
}

// The loadout only: the arena is part of the scene and the player already stands in it.
void GameManagerSurvival::OnEnable()
{
    Player = Handle<GameObject>(GameObject::FindWithTag(tags::kPlayer));
    level_steps::EquipPlayer();
}

void GameManagerSurvival::Start()
{
    instance_ = Handle<GameManagerSurvival>(this);
    level_steps::SetUpScreen(xx, yy, Cam.Get());
    SetActiveIfThere(Environment, true);
    hudMenu = Handle<GameObject>(GameObject::FindWithTag(names::kHudMenu));
    agents = Handles(GameObject::FindGameObjectsWithTag(names::kFlesh));
    UpdateGunStatus();
    // No chapter here: no objective is preset.
    level_steps::ResetObjectives(agents, targetsToDestroy, hostages);
}

void GameManagerSurvival::UpdateStatus()
{
    const Constants& state = Constants::Get();
    if (state.allEnemiesDead && state.allHostagesSaved && state.allTargetsDestroyed &&
        state.allPickupsCollected)
    {
        Invoke(&GameManagerSurvival::Clear, kClearDelaySeconds);
    }
}

void GameManagerSurvival::UpdateGunStatus()
{
    level_steps::ShowWeaponPicture(hudMenuWeaponImage);
}

// At once: no wait, no cover and no ad. The HUD goes through this controller's own hide, the same
// HUD root a mission controller would hide.
void GameManagerSurvival::Clear()
{
    level_steps::DestroyPlayerBody();
    level_steps::DestroyCameraRig();
    SetActiveIfThere(Player, false);
    HideEveryThing();
    Instantiate(Resources::Load(names::kLevelClearMenu));
}

void GameManagerSurvival::FailMenu()
{
    level_steps::DestroyPlayerBody();
    SetActiveIfThere(Player, false);
    StartCoroutine(FailSequence());
}

// The camera goes and the cover shows in the frame of the death; no ad.
Coroutine GameManagerSurvival::FailSequence()
{
    HideEveryThing();
    level_steps::DestroyCameraRig();
    SetActiveIfThere(loadingPanel, true);
    co_await WaitForSeconds{kFailCoverSeconds};
    SetActiveIfThere(loadingPanel, false);
    Instantiate(Resources::Load(names::kLevelFailMenu));
}

void GameManagerSurvival::HideEveryThing()
{
    level_steps::HideHud(hudMenu);
}

void GameManagerSurvival::ShowEveryThing()
{
    level_steps::ShowHud(hudMenu);
}

} // namespace mordane

/*
 * Steps shared by the level controllers, working on scene objects found by name or tag and on the
 * Constants record. EquipPlayer comes before ShowWeaponPicture, because it stores the
 * currentWeapon slot that the picture is chosen from; the survival controller calls them from
 * OnEnable and Start. ResetObjectives needs its agent list filled beforehand. Lookups that find
 * nothing skip their step, so a scene may lack a HUD, a hostage or a camera rig.
 */
#include "game/mission/level_steps.h"

#include "game/mission/game_manager.h"
#include "game/state/audio_manager.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/tags.h"
#include "engine/graphics/camera.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/weapon_unit.h"

namespace mordane::level_steps
{
namespace
{
constexpr float kMusicVolumeInLevel = 0.045f;
constexpr float kAspect16By9 = 1.7777778f;

// Takes lookup results directly: a tag or name that matched nothing arrives as nullptr and is
// ignored.
void DestroyIfThere(GameObject* o)
{
    if (o != nullptr)
    {
        Destroy(o);
    }
}
} // namespace

void EquipPlayer()
{
    const int primarySlot = PlayerPrefs::GetInt(prefkeys::kPrimaryWeaponIndex, 0);
    // The HUD shows the primary's picture even in a scene whose player has no rack.
    Constants::Get().currentWeapon = primarySlot;
    GameObject* weapons = GameObject::Find(fps::kWeaponsName);
    WeaponRack* rack = weapons != nullptr ? weapons->GetComponent<WeaponRack>() : nullptr;
    if (rack == nullptr)
    {
        Log::Error("the scene has no \"FPS Weapons\" with a weapon rack: the player is unarmed");
        return;
    }
    // Slots come from the profile, so the range is tested before the cast and the index. With five
    // rack entries, 0 to 4 reach an entry, while -1 and 5 give nullptr; an entry whose handle is
    // empty gives nullptr too, so callers test the result.
    auto unitAt = [rack](int slot) -> WeaponUnit*
    {
        if (slot < 0 || slot >= static_cast<int>(rack->weaponOrder.size()))
        {
            return nullptr;
        }
        return rack->weaponOrder[static_cast<std::size_t>(slot)].Get();
    };
    if (WeaponUnit* grenade = unitAt(fps::kGrenadeSlot))
    {
        // Replaces whatever ammo the scene authored; a profile without the key leaves the player
        // with no grenades.
        grenade->ammo = PlayerPrefs::GetInt(prefkeys::kTotalGranades, 0);
    }
    // A slot the rack does not have (a stored -1 before a description panel ran) marks nothing.
    if (WeaponUnit* primary = unitAt(primarySlot))
    {
        primary->haveWeapon = true;
    }
    // Both weapon keys default to 0, so on a fresh profile this marks the same unit as the primary
    // did, which changes nothing.
    if (WeaponUnit* secondary = unitAt(PlayerPrefs::GetInt(prefkeys::kSecondaryWeaponIndex, 0)))
    {
        secondary->haveWeapon = true;
    }
    // The same number as currentWeapon, so the rack and the HUD start from one slot.
    rack->firstWeapon = primarySlot;
}

void ShowWeaponPicture(const Handle<Image>& picture)
{
    Image* image = picture.Get();
    if (image == nullptr)
    {
        return;
    }
    const int slot = Constants::Get().currentWeapon;
    GameObject* weapons = GameObject::Find(fps::kWeaponsName);
    WeaponRack* rack = weapons != nullptr ? weapons->GetComponent<WeaponRack>() : nullptr;
    // The rack is indexed only after the null and range tests. Without a usable unit the slot
    // number alone decides the picture, so a scene with no rack still shows one.
    const WeaponUnit* inHand =
        rack != nullptr && slot >= 0 && slot < static_cast<int>(rack->weaponOrder.size())
            ? rack->weaponOrder[static_cast<std::size_t>(slot)].Get()
            : nullptr;
    image->sprite = inHand != nullptr && inHand->isMelee() ? std::string(GameManager::kKnifePicture)
                                                           : GameManager::WeaponPicture(slot);
}

void SetUpScreen(int width, int height, Camera* camera)
{
    Screen::SetResolution(width, height, true);
    // Only the aspect depends on a camera; resolution and music volume are set without it.
    if (camera != nullptr)
    {
        camera->aspect = kAspect16By9;
    }
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->SetBgMusicVolume(clips::kMainMenu, kMusicVolumeInLevel);
    }
}

void DestroyPlayerBody()
{
    DestroyIfThere(GameObject::FindWithTag(fps::kGunTag));
    DestroyIfThere(GameObject::Find(fps::kCharacterModelName));
    // An instantiated model carries the suffix in its name, so the scene's own model and a spawned
    // one need separate lookups.
    DestroyIfThere(GameObject::Find(std::string(fps::kCharacterModelName) + "(Clone)"));
}

void KeepTheView()
{
    GameObject* cam = GameObject::FindWithTag(tags::kMainCamera);
    Transform* rig = cam != nullptr ? cam->transform().parent() : nullptr;
    // A rig without a parent is already free of the body. Otherwise it becomes a root object, with
    // true keeping its world placement; this has to happen before the body is deactivated or
    // destroyed, or the camera would go with it.
    if (rig != nullptr && rig->parent() != nullptr)
    {
        rig->SetParent(nullptr, true);
    }
}

void ShowDeathMessage()
{
    // The tag on a panel already showing prevents a second one when this is called twice.
    if (GameObject::FindWithTag(names::kDeathMessage) == nullptr)
    {
        Instantiate(Resources::Load(names::kDeathMessagePanel));
    }
}

void HideDeathMessage()
{
    DestroyIfThere(GameObject::FindWithTag(names::kDeathMessage));
}

void DestroyCameraRig()
{
    if (GameObject* cam = GameObject::FindWithTag(tags::kMainCamera))
    {
        // A camera standing at the scene root has no rig and is left in place.
        if (Transform* rig = cam->transform().parent())
        {
            Destroy(&rig->gameObject());
        }
    }
}

void HideHud(const Handle<GameObject>& hud)
{
    if (GameObject* o = hud.Get(); o != nullptr && o->activeSelf())
    {
        o->SetActive(false);
    }
}

void ShowHud(const Handle<GameObject>& hud)
{
    if (GameObject* o = hud.Get(); o != nullptr && !o->activeSelf())
    {
        o->SetActive(true);
    }
}

std::vector<Handle<GameObject>> Handles(const std::vector<GameObject*>& objects)
{
    // The iterator pair makes one handle per pointer, in the same order.
    return {objects.begin(), objects.end()};
}

void ResetObjectives(const std::vector<Handle<GameObject>>& agents, std::vector<Handle<GameObject>>& targets,
                     std::vector<Handle<GameObject>>& hostages)
{
    Constants& state = Constants::Get();
    targets = Handles(GameObject::FindGameObjectsWithTag(names::kExplodeable));
    // With no hostage in the scene, both the list and its counter keep their earlier values.
    const bool anyHostage = GameObject::FindWithTag(names::kNpcMove) != nullptr;
    if (anyHostage)
    {
        hostages = Handles(GameObject::FindGameObjectsWithTag(names::kNpcMove));
    }
    // Clears flags a caller may have set, so an objective the level doesn't require must be preset
    // after this call.
    state.allEnemiesDead = false;
    state.allHostagesSaved = false;
    state.allTargetsDestroyed = false;
    state.allPickupsCollected = false;
    state.enemiesLeft = static_cast<int>(agents.size());
    state.targetsToDestroy = static_cast<int>(targets.size());
    if (anyHostage)
    {
        state.hostagesLeft = static_cast<int>(hostages.size());
    }
}

} // namespace mordane::level_steps

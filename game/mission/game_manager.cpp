#include "game/mission/game_manager.h"

#include "game/ads/zv_ads_controller.h"
#include "game/state/audio_manager.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/weapon_unit.h"

namespace mordane
{
namespace
{
constexpr float kClearCoverDelaySeconds = 2.0f;
constexpr float kFailCoverDelaySeconds = 2.0f;
constexpr float kCoverSeconds = 1.5f;
constexpr float kMusicVolumeInLevel = 0.045f;
constexpr float kAspect16By9 = 1.7777778f;

void DestroyIfThere(GameObject* o)
{
    if (o != nullptr)
    {
        Destroy(o);
    }
}

std::vector<Handle<GameObject>> Handles(const std::vector<GameObject*>& objects)
{
    return {objects.begin(), objects.end()};
}
} // namespace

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
    if (Constants::Get().sceneToLoad == LevelKind::Mission)
    {
        BuildLevel();
    }
    PlayerSpawner = Handle<GameObject>(GameObject::FindWithTag(names::kPlayerSpawner));
    if (GameObject* player = PlayerObj.Get(); player != nullptr && PlayerSpawner)
    {
        player->transform().SetPosition(PlayerSpawner->transform().position());
        player->transform().SetRotation(PlayerSpawner->transform().rotation());
    }
    Player = Handle<GameObject>(GameObject::FindWithTag(tags::kPlayer));
    EquipPlayer();
}

void GameManager::BuildLevel()
{
    const int index = Constants::Get().selectedLevel - 1;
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

void GameManager::EquipPlayer()
{
    GameObject* weapons = GameObject::Find(fps::kWeaponsName);
    WeaponRack* rack = weapons != nullptr ? weapons->GetComponent<WeaponRack>() : nullptr;
    if (rack == nullptr)
    {
        Log::Error("the scene has no \"FPS Weapons\" with a weapon rack: the player is unarmed");
        return;
    }
    auto unitAt = [rack](int slot) -> WeaponUnit* {
        if (slot < 0 || slot >= static_cast<int>(rack->weaponOrder.size()))
        {
            return nullptr;
        }
        return rack->weaponOrder[static_cast<std::size_t>(slot)].Get();
    };
    if (WeaponUnit* grenade = unitAt(fps::kGrenadeSlot))
    {
        grenade->ammo = PlayerPrefs::GetInt(prefkeys::kTotalGranades, 0);
    }
    Constants::Get().currentWeapon = PlayerPrefs::GetInt(prefkeys::kPrimaryWeaponIndex, 0);
    // A slot the rack does not have (a stored -1 before a description panel ran) marks nothing.
    if (WeaponUnit* primary = unitAt(PlayerPrefs::GetInt(prefkeys::kPrimaryWeaponIndex, 0)))
    {
        primary->haveWeapon = true;
    }
    if (WeaponUnit* secondary = unitAt(PlayerPrefs::GetInt(prefkeys::kSecondaryWeaponIndex, 0)))
    {
        secondary->haveWeapon = true;
    }
    rack->firstWeapon = PlayerPrefs::GetInt(prefkeys::kPrimaryWeaponIndex, 0);
}

void GameManager::Start()
{
    Constants& state = Constants::Get();
    instance_ = Handle<GameManager>(this);
    Screen::SetResolution(xx, yy, true);
    if (Camera* cam = Cam.Get())
    {
        cam->aspect = kAspect16By9;
    }
    agents = Handles(GameObject::FindGameObjectsWithTag(names::kFlesh));
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->SetBgMusicVolume(clips::kMainMenu, kMusicVolumeInLevel);
    }
    UpdateGunStatus();
    targetsToDestroy = Handles(GameObject::FindGameObjectsWithTag(names::kExplodeable));
    const bool anyHostage = GameObject::FindWithTag(names::kNpcMove) != nullptr;
    if (anyHostage)
    {
        hostages = Handles(GameObject::FindGameObjectsWithTag(names::kNpcMove));
    }
    state.allEnemiesDead = false;
    state.allHostagesSaved = false;
    state.allTargetsDestroyed = false;
    state.allPickupsCollected = false;
    state.enemiesLeft = static_cast<int>(agents.size());
    state.targetsToDestroy = static_cast<int>(targetsToDestroy.size());
    if (anyHostage)
    {
        state.hostagesLeft = static_cast<int>(hostages.size());
    }
    SetActiveIfThere(Environment, true);
    hudMenu = Handle<GameObject>(GameObject::FindWithTag(names::kHudMenu));
    ApplyChapterPresets();
}

void GameManager::ApplyChapterPresets()
{
    Constants& state = Constants::Get();
    switch (state.chapterToLoad)
    {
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
    if (Image* image = hudMenuWeaponImage.Get())
    {
        image->sprite = WeaponPicture(Constants::Get().currentWeapon);
    }
}

void GameManager::UpdateStatus()
{
    Constants& state = Constants::Get();
    if (state.allEnemiesDead && state.allPickupsCollected &&
        state.allTargetsDestroyed && state.allHostagesSaved && !clearStarted_)
    {
        clearStarted_ = true;
        StartCoroutine(Clear());
    }
}

void GameManager::DestroyPlayerBody()
{
    DestroyIfThere(GameObject::FindWithTag(fps::kGunTag));
    DestroyIfThere(GameObject::Find(fps::kCharacterModelName));
    DestroyIfThere(GameObject::Find(std::string(fps::kCharacterModelName) + "(Clone)"));
}

void GameManager::DestroyCameraRig()
{
    if (GameObject* cam = GameObject::FindWithTag(tags::kMainCamera))
    {
        if (Transform* rig = cam->transform().parent())
        {
            Destroy(&rig->gameObject());
        }
    }
}

Coroutine GameManager::Clear()
{
    Log::Info("Mission cleared: every objective met");
    co_await WaitForSeconds{kClearCoverDelaySeconds};
    DestroyCameraRig();
    DestroyPlayerBody();
    SetActiveIfThere(Player, false);
    HideEveryThing();
    Log::Info("Mission cleared: showing the clear screen");
    SetActiveIfThere(loadingPanel, true);
    zv_AdsController::Instance()->ShowQuilloElseVireo();
    co_await WaitForSeconds{kCoverSeconds};
    SetActiveIfThere(loadingPanel, false);
    Instantiate(Resources::Load(names::kLevelClearMenu));
}

void GameManager::FailMenu()
{
    DestroyPlayerBody();
    SetActiveIfThere(Player, false);
    StartCoroutine(Fail());
}

Coroutine GameManager::Fail()
{
    HideEveryThing();
    co_await WaitForSeconds{kFailCoverDelaySeconds};
    DestroyCameraRig();
    SetActiveIfThere(loadingPanel, true);
    zv_AdsController::Instance()->ShowQuilloElseVireo();
    co_await WaitForSeconds{kCoverSeconds};
    SetActiveIfThere(loadingPanel, false);
    Instantiate(Resources::Load(names::kLevelFailMenu));
}

void GameManager::HideEveryThing()
{
    if (GameObject* hud = hudMenu.Get(); hud != nullptr && hud->activeSelf())
    {
        hud->SetActive(false);
    }
}

void GameManager::ShowEveryThing()
{
    if (GameObject* hud = hudMenu.Get(); hud != nullptr && !hud->activeSelf())
    {
        hud->SetActive(true);
    }
}

} // namespace mordane

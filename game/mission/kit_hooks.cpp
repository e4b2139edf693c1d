#include "game/mission/kit_hooks.h"

#include "game/mission/enemy_character_controller.h"
#include "game/mission/explodeable_object.h"
#include "game/mission/game_manager.h"
#include "game/menus/hud_menu_listener.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/log/log.h"
#include "kits/ai/ai_hooks.h"
#include "kits/ai/npc_brain.h"
#include "kits/ai/npc_bullet.h"
#include "kits/fps/fps_hooks.h"
#include "kits/fps/kit_pickup.h"
#include "kits/fps/npc_follower.h"
#include "kits/fps/npc_health.h"
#include "kits/fps/player_vitals.h"
#include "kits/fps/zone_trigger.h"
#include "kits/minimap/map_marker.h"

#include <cmath>
#include <string>

namespace mordane
{
namespace
{
constexpr int kEnemiesPerRescue = 102;
constexpr float kHostageFailDelaySeconds = 2.0f;
constexpr float kPainAlphaJitter = 0.1f;

bool Story()
{
    return Constants::Get().sceneToLoad == 1;
}
bool Survival()
{
    return Constants::Get().sceneToLoad == 2;
}

void RunWinTest()
{
    if (GameManager* gm = SceneGameManager())
    {
        gm->UpdateStatus();
    }
}

void OnEnemyDied(NpcBrain& brain)
{
    if (Story())
    {
        Constants::Get().enemiesLeft -= 1;
        Log::Info("ENEMIES LEFT  " + std::to_string(Constants::Get().enemiesLeft));
        if (Constants::Get().enemiesLeft == 0)
        {
            Log::Error("OBjective Enemies Complete");
            Constants::Get().allEnemiesDead = true;
            RunWinTest();
        }
    }
    else if (Survival())
    {
        SurvivalRouting::Get().enemyKilled.Call();
    }
    GameObject& enemy = brain.gameObject();
    if (auto* drop = enemy.GetComponent<EnemyCharacterController>())
    {
        drop->DropGun();
    }
    if (auto* marker = enemy.GetComponent<MapMarker>())
    {
        marker->DestroyItem(false);
    }
}

void OnHostageRescued(ZoneTrigger&, NpcFollower&)
{
    Constants::Get().hostagesLeft -= 1;
    Constants::Get().enemiesLeft -= kEnemiesPerRescue;
    if (Constants::Get().hostagesLeft == 0)
    {
        Log::Error("OBjective Hostages Complete");
        Constants::Get().allHostagesSaved = true;
        RunWinTest();
    }
    if (Constants::Get().enemiesLeft <= 0)
    {
        Log::Error("OBjective Enemies Complete");
        Constants::Get().allEnemiesDead = true;
        RunWinTest();
    }
}

bool IsObjectiveItem(const std::string& name)
{
    return name == names::kItemBriefcase || name == names::kItemFile || name == names::kItemNewspaper;
}

bool OnPickupUsed(KitPickup& pickup)
{
    GameObject& item = pickup.gameObject();
    if (!IsObjectiveItem(item.name))
    {
        return false;
    }
    if (auto* marker = item.GetComponent<MapMarker>())
    {
        marker->HideItem();
    }
    const int index = Constants::Get().selectedLevel - 1;
    if (Story() && index >= 0 && index < Constants::kMissionCount)
    {
        int& left = Constants::Get().pickableItems[static_cast<std::size_t>(index)];
        left -= 1;
        if (left == 0)
        {
            Log::Error("OBjective Pickups Complete");
            Constants::Get().allPickupsCollected = true;
            RunWinTest();
        }
    }
    return true;
}

void OnHostageKilled(NpcHealth& npc)
{
    if (auto* marker = npc.gameObject().GetComponent<MapMarker>())
    {
        marker->DestroyItem(true);
    }
    // Lost if the hostage's component is destroyed within the delay.
    npc.Invoke(
        [] {
            if (HudMenuListener* hud = HudMenuListener::Instance())
            {
                hud->ShowDialogAndFail();
            }
        },
        kHostageFailDelaySeconds);
}

void OnPlayerDied(PlayerVitals&)
{
    if (Story())
    {
        if (GameManager* gm = SceneGameManager())
        {
            gm->FailMenu();
        }
    }
    else if (Survival())
    {
        SurvivalRouting::Get().playerDied.Call();
    }
}

void OnPlayerDamaged(PlayerVitals& vitals)
{
    struct Side
    {
        bool* flag;
        HitSide overlay;
    };
    const Side sides[] = {{&Constants::Get().frontDamage, HitSide::Top},
                          {&Constants::Get().backDamage, HitSide::Bottom},
                          {&Constants::Get().leftDamage, HitSide::Left},
                          {&Constants::Get().rightDamage, HitSide::Right}};
    for (const Side& side : sides)
    {
        if (!*side.flag)
        {
            continue;
        }
        *side.flag = false;
        Color color = vitals.painColor;
        color.a += Random::Range(0.0f, kPainAlphaJitter);
        vitals.FlashHitOverlay(side.overlay, color);
    }
}

void OnBulletHitPlayer(NpcBullet& bullet, PlayerVitals& vitals, const Vector3& hitPoint)
{
    const float f = BulletHitAngle(vitals.transform().forward(), bullet.transform().forward(), hitPoint);
    RaiseDirectionalFlag(f);
    vitals.ApplyDamage(bullet.damage);
}

void OnWeaponCycleHandled()
{
    if (Story())
    {
        if (GameManager* gm = SceneGameManager())
        {
            gm->UpdateGunStatus();
        }
    }
    else if (Survival())
    {
        SurvivalRouting::Get().weaponChanged.Call();
    }
}

void OnThrowEnded()
{
    if (HudMenuListener* hud = HudMenuListener::Instance())
    {
        hud->ConsumeAndUpdateGranadesStatus();
    }
}

void OnShotHit(GameObject& hit, float damage)
{
    if (auto* target = hit.GetComponent<ExplodeableObject>())
    {
        target->ApplyDamage(damage);
    }
}

void OnBlastHit(GameObject& hit, float damage)
{
    if (auto* target = hit.GetComponent<ExplodeableObject>())
    {
        target->ApplyDamage(damage * 1.5f);
    }
}
} // namespace

GameManager* SceneGameManager()
{
    GameObject* o = GameObject::FindWithTag(names::kGameManager);
    return o != nullptr ? o->GetComponent<GameManager>() : nullptr;
}

float BulletHitAngle(const Vector3& playerForward, const Vector3& bulletForward, const Vector3& hitPoint)
{
    const float a = Angle(playerForward, bulletForward);
    const float d = glm::dot(-playerForward, glm::cross(hitPoint, bulletForward));
    const float s = d < 0.0f ? -1.0f : 1.0f;
    float f = std::fmod(a * s + 180.0f, 360.0f);
    if (f < 0.0f)
    {
        f += 360.0f;
    }
    return f;
}

void RaiseDirectionalFlag(float f)
{
    auto in = [f](float lo, float hi) { return f > lo && f < hi; };
    if (in(315, 360) || in(0, 44))
    {
        Constants::Get().frontDamage = true;
    }
    if (in(45, 90) || in(91, 134))
    {
        Constants::Get().rightDamage = true;
    }
    if (in(135, 180) || in(181, 224))
    {
        Constants::Get().backDamage = true;
    }
    if (in(225, 270) || in(271, 314))
    {
        Constants::Get().leftDamage = true;
    }
}

void RegisterKitHooks()
{
    FpsHooks::Get() = {};
    AiHooks::Get() = {};
    AiHooks::Get().npcDied.Add(OnEnemyDied);
    FpsHooks::Get().hostageRescued.Add(OnHostageRescued);
    FpsHooks::Get().pickupUsed.Add(OnPickupUsed);
    FpsHooks::Get().npcKilled.Add(OnHostageKilled);
    FpsHooks::Get().playerDied.Add(OnPlayerDied);
    FpsHooks::Get().playerDamaged.Add(OnPlayerDamaged);
    AiHooks::Get().bulletHitPlayer.Add(OnBulletHitPlayer);
    FpsHooks::Get().weaponSlotChosen.Add([](int slot) { Constants::Get().currentWeapon = slot; });
    FpsHooks::Get().weaponCycleHandled.Add(OnWeaponCycleHandled);
    FpsHooks::Get().offhandThrowEnded.Add(OnThrowEnded);
    FpsHooks::Get().shotHitDefaultLayer.Add(OnShotHit);
    FpsHooks::Get().blastHitDefaultLayer.Add(OnBlastHit);
    // The player's shots carry to the enemies' ears.
    FpsHooks::Get().shotFired.Add([](const Vector3& where, float radius)
                                  { NpcBrain::ReportNoise(where, radius); });
}

} // namespace mordane

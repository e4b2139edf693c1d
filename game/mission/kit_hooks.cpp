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

bool Story() { return Constants::sceneToLoad == 1; }
bool Survival() { return Constants::sceneToLoad == 2; }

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
        Constants::enemiesLeft -= 1;
        Log::Info("ENEMIES LEFT  " + std::to_string(Constants::enemiesLeft));
        if (Constants::enemiesLeft == 0)
        {
            Log::Error("OBjective Enemies Complete");
            Constants::allEnemiesDead = true;
            RunWinTest();
        }
    }
    else if (Survival())
    {
        SurvivalRouting::enemyKilled.Call();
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
    Constants::hostagesLeft -= 1;
    Constants::enemiesLeft -= kEnemiesPerRescue;
    if (Constants::hostagesLeft == 0)
    {
        Log::Error("OBjective Hostages Complete");
        Constants::allHostagesSaved = true;
        RunWinTest();
    }
    if (Constants::enemiesLeft <= 0)
    {
        Log::Error("OBjective Enemies Complete");
        Constants::allEnemiesDead = true;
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
    const int index = Constants::selectedLevel - 1;
    if (Story() && index >= 0 && index < Constants::kMissionCount)
    {
        int& left = Constants::pickableItems[static_cast<std::size_t>(index)];
        left -= 1;
        if (left == 0)
        {
            Log::Error("OBjective Pickups Complete");
            Constants::allPickupsCollected = true;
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
        SurvivalRouting::playerDied.Call();
    }
}

void OnPlayerDamaged(PlayerVitals& vitals)
{
    struct Side
    {
        bool* flag;
        HitSide overlay;
    };
    const Side sides[] = {{&Constants::frontDamage, HitSide::Top},
                          {&Constants::backDamage, HitSide::Bottom},
                          {&Constants::leftDamage, HitSide::Left},
                          {&Constants::rightDamage, HitSide::Right}};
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
        SurvivalRouting::weaponChanged.Call();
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
        Constants::frontDamage = true;
    }
    if (in(45, 90) || in(91, 134))
    {
        Constants::rightDamage = true;
    }
    if (in(135, 180) || in(181, 224))
    {
        Constants::backDamage = true;
    }
    if (in(225, 270) || in(271, 314))
    {
        Constants::leftDamage = true;
    }
}

void RegisterKitHooks()
{
    FpsHooks::ClearAll();
    AiHooks::ClearAll();
    AiHooks::npcDied.Add(OnEnemyDied);
    FpsHooks::hostageRescued.Add(OnHostageRescued);
    FpsHooks::pickupUsed.Add(OnPickupUsed);
    FpsHooks::npcKilled.Add(OnHostageKilled);
    FpsHooks::playerDied.Add(OnPlayerDied);
    FpsHooks::playerDamaged.Add(OnPlayerDamaged);
    AiHooks::bulletHitPlayer.Add(OnBulletHitPlayer);
    FpsHooks::weaponSlotChosen.Add([](int slot) { Constants::currentWeapon = slot; });
    FpsHooks::weaponCycleHandled.Add(OnWeaponCycleHandled);
    FpsHooks::offhandThrowEnded.Add(OnThrowEnded);
    FpsHooks::shotHitDefaultLayer.Add(OnShotHit);
    FpsHooks::blastHitDefaultLayer.Add(OnBlastHit);
    // The player's shots carry to the enemies' ears.
    FpsHooks::shotFired.Add([](const Vector3& where, float radius) { NpcBrain::ReportNoise(where, radius); });
}

} // namespace mordane

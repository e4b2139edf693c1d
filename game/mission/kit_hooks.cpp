/*
 * Connects the events of the kits to the rules of the game. RegisterKitHooks fills the hook lists,
 * and from then on the handlers turn deaths, rescues and pickups into changes of the shared
 * Constants: a counter goes down, its objective's flag goes up when it runs out, and the story
 * controller runs its win test. The mode in sceneToLoad decides whether a death or a weapon change
 * goes to the story controller or the survival one. A bullet's direction also travels through
 * Constants: OnBulletHitPlayer raises a side flag, and OnPlayerDamaged reads and lowers it.
 */
#include "game/mission/kit_hooks.h"

#include "game/mission/level_steps.h"

#include "game/menus/hud_menu_listener.h"
#include "game/mission/enemy_character_controller.h"
#include "game/mission/explodeable_object.h"
#include "game/mission/game_manager.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"
#include "game/survival/game_manager_survival.h"
#include "game/survival/my_wave_manager.h"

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
    return Constants::Get().sceneToLoad == LevelKind::Mission;
}
bool Survival()
{
    return Constants::Get().sceneToLoad == LevelKind::Survival;
}

// Callers raise their flag before this, since UpdateStatus reads the flags at once. Without a
// story controller in the scene the test is skipped.
void RunWinTest()
{
    if (GameManager* gm = SceneGameManager())
    {
        gm->UpdateStatus();
    }
}

void OnEnemyDied(NpcBrain& brain)
{
    Constants& state = Constants::Get();
    if (Story())
    {
        state.enemiesLeft -= 1;
        Log::Info("ENEMIES LEFT  " + std::to_string(state.enemiesLeft));
        // Tests for exactly 0, so a count that goes on below zero does not report the objective
        // again.
        if (state.enemiesLeft == 0)
        {
            Log::Error("OBjective Enemies Complete");
            state.allEnemiesDead = true;
            RunWinTest();
        }
    }
    else if (Survival())
    {
        if (MyWaveManager* waves = MyWaveManager::Instance())
        {
            waves->CheckEnemiesStatus();
        }
    }
    // Reached in every mode; an enemy without one of these components just skips that step.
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
    Constants& state = Constants::Get();
    state.hostagesLeft -= 1;
    state.enemiesLeft -= kEnemiesPerRescue;
    if (state.hostagesLeft == 0)
    {
        Log::Error("OBjective Hostages Complete");
        state.allHostagesSaved = true;
        RunWinTest();
    }
    // A rescue takes 102 off the count in one go and can jump past 0: 5 left becomes -97, which a
    // test for exactly 0 would miss.
    if (state.enemiesLeft <= 0)
    {
        Log::Error("OBjective Enemies Complete");
        state.allEnemiesDead = true;
        RunWinTest();
    }
}

bool IsObjectiveItem(const std::string& name)
{
    return name == names::kItemBriefcase || name == names::kItemFile || name == names::kItemNewspaper;
}

bool OnPickupUsed(KitPickup& pickup)
{
    Constants& state = Constants::Get();
    GameObject& item = pickup.gameObject();
    if (!IsObjectiveItem(item.name))
    {
        return false;
    }
    if (auto* marker = item.GetComponent<MapMarker>())
    {
        marker->HideItem();
    }
    const int index = state.selectedLevel - 1;
    // The mode and range tests guard only the count. In another mode an objective item still has
    // its marker hidden and still returns true.
    if (Story() && index >= 0 && index < Constants::kMissionCount)
    {
        // A reference, so the shared table itself counts down; GameManager::Start refills this
        // entry for the next try.
        int& left = state.pickableItems[static_cast<std::size_t>(index)];
        left -= 1;
        if (left == 0)
        {
            Log::Error("OBjective Pickups Complete");
            state.allPickupsCollected = true;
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
            // Looked up when the delay ends, not when the hostage dies, so a HUD that is gone by
            // then is skipped.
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
            // Shown before FailMenu, because the Fail coroutine started there hides the message
            // after its wait.
            level_steps::ShowDeathMessage();
            gm->FailMenu();
        }
    }
    else if (Survival())
    {
        if (GameManagerSurvival* gm = SceneSurvivalManager())
        {
            gm->FailMenu();
        }
    }
}

void OnPlayerDamaged(PlayerVitals& vitals)
{
    Constants& state = Constants::Get();
    struct Side
    {
        bool* flag;
        HitSide overlay;
    };
    const Side sides[] = {{&state.frontDamage, HitSide::Top},
                          {&state.backDamage, HitSide::Bottom},
                          {&state.leftDamage, HitSide::Left},
                          {&state.rightDamage, HitSide::Right}};
    // Each flag is lowered as it is used, so a hit flashes its side once; damage that raised no
    // flag flashes none of the four here.
    for (const Side& side : sides)
    {
        if (!*side.flag)
        {
            continue;
        }
        *side.flag = false;
        // A copy, so the random 0 to 0.1 of extra alpha lasts for this flash and does not build up
        // in the player's own colour.
        Color color = vitals.painColor;
        color.a += Random::Range(0.0f, kPainAlphaJitter);
        vitals.FlashHitOverlay(side.overlay, color);
    }
}

void OnBulletHitPlayer(NpcBullet& bullet, PlayerVitals& vitals, const Vector3& hitPoint)
{
    const float f = BulletHitAngle(vitals.transform().forward(), bullet.transform().forward(), hitPoint);
    // Raised before the damage is applied, so the flag is already up if that call leads to
    // OnPlayerDamaged.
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
        if (GameManagerSurvival* gm = SceneSurvivalManager())
        {
            gm->UpdateGunStatus();
        }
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
        // A blast takes half as much again as a shot of the same damage: 100 costs the target 150
        // hit points.
        target->ApplyDamage(damage * 1.5f);
    }
}
} // namespace

// Searches by tag at every call instead of keeping a pointer, so a handler gets the controller of
// the current scene. The result is null when there is none, and callers must check it.
GameManager* SceneGameManager()
{
    GameObject* o = GameObject::FindWithTag(names::kGameManager);
    return o != nullptr ? o->GetComponent<GameManager>() : nullptr;
}

GameManagerSurvival* SceneSurvivalManager()
{
    GameObject* o = GameObject::FindWithTag(names::kGameManagerSurvival);
    return o != nullptr ? o->GetComponent<GameManagerSurvival>() : nullptr;
}

// Turns the angle between the two directions into a bearing around the player. A bullet flying
// straight at the face is 180 degrees from the player's forward and gives 0; one from behind is at
// 0 degrees and gives 180. At 90 degrees the sign of d picks the side: -1 gives 90 and +1 gives
// 270.
float BulletHitAngle(const Vector3& playerForward, const Vector3& bulletForward, const Vector3& hitPoint)
{
    const float a = Angle(playerForward, bulletForward);
    const float d = glm::dot(-playerForward, glm::cross(hitPoint, bulletForward));
    const float s = d < 0.0f ? -1.0f : 1.0f;
    float f = std::fmod(a * s + 180.0f, 360.0f);
    // fmod keeps the sign of its left side, so a negative remainder is lifted back into range: -10
    // becomes 350.
    if (f < 0.0f)
    {
        f += 360.0f;
    }
    return f;
}

// Sorts a bearing from BulletHitAngle into quarters centred on 0 for the front, 90 for the right,
// 180 for the back and 270 for the left. The front lies across the wrap, so 350 and 10 both raise
// frontDamage, while 100 raises rightDamage.
void RaiseDirectionalFlag(float f)
{
    Constants& state = Constants::Get();
    auto in = [f](float lo, float hi) { return f > lo && f < hi; };
    if (in(315, 360) || in(0, 44))
    {
        state.frontDamage = true;
    }
    if (in(45, 90) || in(91, 134))
    {
        state.rightDamage = true;
    }
    if (in(135, 180) || in(181, 224))
    {
        state.backDamage = true;
    }
    if (in(225, 270) || in(271, 314))
    {
        state.leftDamage = true;
    }
}

void RegisterKitHooks()
{
    FpsHooks& fps = FpsHooks::Get();
    AiHooks& ai = AiHooks::Get();
    // Both sets are emptied first, so a second call does not add each handler again and count one
    // death twice. This also drops handlers added elsewhere, so those must be added after this
    // call.
    fps = {};
    ai = {};
    ai.npcDied.Add(OnEnemyDied);
    fps.hostageRescued.Add(OnHostageRescued);
    fps.pickupUsed.Add(OnPickupUsed);
    fps.npcKilled.Add(OnHostageKilled);
    fps.playerDied.Add(OnPlayerDied);
    fps.playerDamaged.Add(OnPlayerDamaged);
    ai.bulletHitPlayer.Add(OnBulletHitPlayer);
    // Only stores the slot number; the HUD picture is refreshed by the weaponCycleHandled handler.
    fps.weaponSlotChosen.Add([](int slot) { Constants::Get().currentWeapon = slot; });
    fps.weaponCycleHandled.Add(OnWeaponCycleHandled);
    fps.offhandThrowEnded.Add(OnThrowEnded);
    fps.shotHitDefaultLayer.Add(OnShotHit);
    fps.blastHitDefaultLayer.Add(OnBlastHit);
    // The player's shots carry to the enemies' ears.
    fps.shotFired.Add([](const Vector3& where, float radius) { NpcBrain::ReportNoise(where, radius); });
}

} // namespace mordane

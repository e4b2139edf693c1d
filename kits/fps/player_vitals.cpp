/*
 * Keeps the player's health and hunger and carries out the player's death. Damage passes through
 * blocking and protection, refreshes the health bar, gives feedback and then checks for death;
 * healing and eating come in through their own calls. Die shuts off movement and the weapon,
 * starts the camera's fall and tells the game last. The dead flag stops hunger and turns away
 * later damage.
 */
#include "kits/fps/player_vitals.h"

#include "kits/fps/camera_rig.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "kits/fps/first_person_motor.h"
#include "kits/fps/fps_hooks.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/pain_overlay.h"
#include "kits/fps/screen_shake.h"
#include "kits/fps/weapon_rack.h"

#include <algorithm>
#include <cmath>

namespace mordane
{
namespace
{
constexpr float kDeathCameraHeight = 0.35f;
constexpr float kDeathFallSeconds = 0.6f;
constexpr float kDeathRollDegrees = 70.0f;
constexpr float kHitShake = 0.04f;
} // namespace

void PlayerVitals::Start()
{
    WriteHealthBar();
}

void PlayerVitals::Update()
{
    if (usePlayerHunger && !dead_)
    {
        // Hunger counts upwards: 0 is fully fed, and eating lowers it.
        hungerPoints = std::min(maxHungerPoints, hungerPoints + hungerPerSecond * Time::deltaTime);
    }
}

void PlayerVitals::ApplyDamage(float amount, Transform* /*attacker*/, bool /*melee*/)
{
    // A hit of no number would leave hit points that never fall to 0: a player nothing can kill.
    if (dead_ || !std::isfinite(amount))
    {
        return;
    }
    if (blocking)
    {
        amount *= blockedDamageShare;
    }
    // Protection only spares the hit points: an unblocked hit still shakes the view and reaches
    // the damage hook.
    if (!invulnerable && !shielded)
    {
        hitPoints -= amount;
    }
    WriteHealthBar();
    if (!blocking)
    {
        // A fatal hit is left out because Die plays the sound itself.
        if (Time::time >= nextPainSound_ && hitPoints > 0.0f)
        {
            if (auto* voice = GetComponent<AudioSource>())
            {
                voice->PlayOneShot(AudioClips::Get(clips::kPain));
            }
            nextPainSound_ = Time::time + kPainSoundGapSeconds;
        }
        ScreenShake::Shake(kHitShake);
        // Comes before the death check, so hit points changed by a listener count in it.
        FpsHooks::Get().playerDamaged.Call(*this);
    }
    if (hitPoints <= 0.0f)
    {
        Die();
    }
}

void PlayerVitals::HealPlayer(float amount, bool /*hungerThirst*/)
{
    if (hitPoints < kLeastHealable)
    {
        return;
    }
    hitPoints = std::min(hitPoints + amount, maximumHitPoints);
    WriteHealthBar();
}

void PlayerVitals::FlashHitOverlay(HitSide side, Color color)
{
    GameObject* o = overlay(side).Get();
    if (o == nullptr)
    {
        return;
    }
    // The overlay must be active before FadeIn, whose fade runs as a coroutine on that object.
    o->SetActive(true);
    if (auto* pain = o->GetComponent<PainOverlay>())
    {
        pain->FadeIn(color, kHitFlashSeconds);
    }
}

void PlayerVitals::Eat(float foodPoints)
{
    hungerPoints = std::max(0.0f, hungerPoints - foodPoints);
}

WeaponRack* PlayerVitals::weaponRack() const
{
    GameObject* o = weaponObject.Get();
    return o != nullptr ? o->GetComponentInChildren<WeaponRack>(true) : nullptr;
}

Handle<GameObject> PlayerVitals::overlay(HitSide side) const
{
    switch (side)
    {
    case HitSide::Top:
        return hitOverlayTop;
    case HitSide::Bottom:
        return hitOverlayBottom;
    case HitSide::Left:
        return hitOverlayLeft;
    case HitSide::Right:
        return hitOverlayRight;
    }
    return {};
}

void PlayerVitals::WriteHealthBar()
{
    if (healthBar)
    {
        // Only the shown value is rounded: at 0.4 hit points the bar gets 0 while the player is
        // still alive.
        healthBar(std::nearbyint(hitPoints));
    }
}

void PlayerVitals::Die()
{
    // Set first, so damage arriving from anything called below is refused.
    dead_ = true;
    if (auto* motor = GetComponent<FirstPersonMotor>())
    {
        motor->SetEnabled(false);
    }
    if (WeaponRack* rack = weaponRack())
    {
        rack->Holster();
    }
    if (auto* voice = GetComponent<AudioSource>())
    {
        voice->PlayOneShot(AudioClips::Get(clips::kPain), 1.0f);
    }
    // The camera owns its own fall, so the view keeps falling if the game puts the body away.
    Transform* rig = nullptr;
    if (auto* motor = GetComponent<FirstPersonMotor>())
    {
        rig = motor->cameraRig.Get();
    }
    CameraRig* eye = CameraRig::Main();
    Component& owner = eye != nullptr ? static_cast<Component&>(*eye) : static_cast<Component&>(*this);
    // Started before the game hears of the death, so the fall is already under way if a listener
    // switches the player object off.
    owner.StartCoroutine(DeathSequence(Handle<Transform>(rig)));
    FpsHooks::Get().playerDied.Call(*this);
}

// The view drops to the floor and rolls over; the game's failure sequence takes it from there.
Coroutine PlayerVitals::DeathSequence(Handle<Transform> rigHandle)
{
    Transform* rig = rigHandle.Get();
    if (rig == nullptr)
    {
        co_return;
    }
    const Vector3 from = rig->localPosition();
    const Vector3 to(from.x, kDeathCameraHeight, from.z);
    const Quaternion startRotation = rig->localRotation();
    float t = 0.0f;
    while (t < kDeathFallSeconds)
    {
        co_await NextFrame{};
        t += Time::deltaTime;
        // Looked up again after each wait, since the rig may have been destroyed in between.
        Transform* r = rigHandle.Get();
        if (r == nullptr)
        {
            co_return;
        }
        const float k = Clamp01(t / kDeathFallSeconds);
        // Only the height changes: from 1.65 it is (1.65 + 0.35) / 2 = 1.0 halfway through, with
        // the roll at 35 degrees. The clamp makes the last step land exactly on the end pose.
        r->SetLocalPosition(Lerp(from, to, k));
        r->SetLocalRotation(startRotation * Euler(0.0f, 0.0f, kDeathRollDegrees * k));
    }
}

} // namespace mordane

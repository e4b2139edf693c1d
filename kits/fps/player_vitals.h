#pragma once
// The player's health: hit points, damage and healing, the four screen-edge hit flashes, the
// health bar feed and death. The game reads and drives it (the HUD's medikit, rewarded videos,
// explodable targets, enemy bullets); the game hears about damage and death through FpsHooks.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <functional>

namespace mordane
{

class GameObject;
class ImpactEffects;
class Transform;
class WeaponRack;

enum class HitSide
{
    Top,    // hit from the front
    Bottom, // from behind
    Left,
    Right,
};

class PlayerVitals : public Component
{
  public:
    float hitPoints = 100.0f;
    float maximumHitPoints = 100.0f;
    // Guarding (a melee block): damage still lands, reduced, but shows no hit flash and does
    // not reach the damage hook.
    bool blocking = false;
    float blockedDamageShare = 0.5f;
    // Hits still show and reach the damage hook, but take no hit points: for benchmarks that
    // need a long firefight.
    bool invulnerable = false;
    // Hits take no hit points while a cover hides the fight (the moment before the pause
    // screen): being shot behind it would be no fault of the player's.
    bool shielded = false;

    // Screen-edge overlays, each a UI object with a PainOverlay, wired by whoever builds the HUD
    // (the player template wires a small overlay canvas of its own).
    Handle<GameObject> hitOverlayTop;
    Handle<GameObject> hitOverlayBottom;
    Handle<GameObject> hitOverlayLeft;
    Handle<GameObject> hitOverlayRight;
    Color painColor{0.75f, 0.0f, 0.0f, 0.45f};

    Handle<ImpactEffects> effectsComponent;
    // Receives the hit points rounded to the nearest whole number (ties to even) after every
    // damage and heal, and once at start.
    std::function<void(float)> healthBar;
    // The object whose child carries the WeaponRack (the main camera, parent of "FPS Weapons").
    Handle<GameObject> weaponObject;

    // Hunger: off unless a level turns it on. Hunger grows while on; food brings it down.
    bool usePlayerHunger = false;
    float hungerPoints = 0.0f;
    float maxHungerPoints = 100.0f;
    float hungerPerSecond = 0.2f;
    float hungryAbovePoints = 1.0f;

    void Start() override;
    void Update() override;

    // Below this the player can take no heal, from a medikit or a pickup alike.
    static constexpr float kLeastHealable = 1.0f;

    void ApplyDamage(float amount, Transform* attacker = nullptr, bool melee = false);
    // Raises hit points by `amount`, capped at the maximum; nothing while below kLeastHealable.
    // `hungerThirst`: the heal comes from food or drink rather than a medikit.
    void HealPlayer(float amount, bool hungerThirst = false);
    // Shows that side's overlay and fades it in with `color` over one second.
    void FlashHitOverlay(HitSide side, Color color);

    bool dead() const { return dead_; }
    bool IsHungry() const { return usePlayerHunger && hungerPoints >= hungryAbovePoints; }
    void Eat(float foodPoints);

    // The rack under `weaponObject`, or nullptr.
    WeaponRack* weaponRack() const;
    Handle<GameObject> overlay(HitSide side) const;

    static constexpr float kHitFlashSeconds = 1.0f;
    static constexpr float kPainSoundGapSeconds = 0.35f;

  private:
    void WriteHealthBar();
    void Die();
    static Coroutine DeathSequence(Handle<Transform> rig);

    bool dead_ = false;
    float nextPainSound_ = 0.0f;
};

} // namespace mordane

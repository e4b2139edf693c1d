#pragma once
// An objective target (rocket, 25 mm gun, radar, truck; tag "Explodeable"). Shots, kit blasts and
// other targets' blasts take its hit points; at zero it blows up once after `damageDelay` seconds
// of game time: it damages and pushes what it can see in `radius`, plays its BoomBox, drops its
// minimap marker at once and counts itself off Constants::Get().targetsToDestroy. The last one counted
// tells the mission controller to run its win test.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_layers.h"

#include <vector>

namespace mordane
{

class Collider;
class GameObject;
class Image;
class ImpactEffects;
class Rigidbody;
class Transform;

class ExplodeableObject final : public Component
{
    // Fields in the order the target's settings are laid out.
  private:
    Handle<ImpactEffects> effectsComponent; // found 1 s after start when not wired

  public:
    float hitPoints = 100.0f; // the starting strength as authored

  private:
    float initialHitPoints = 0.0f; // taken at start: the bar's denominator

  public:
    float explosionDamage = 200.0f; // at the centre of the blast, nothing at `radius`
    float damageDelay = 0.2f;       // game seconds from the fatal hit to the blast

  private:
    float explosionDamageAmt = 0.0f; // for the victim being processed

  public:
    float blastForce = 15.0f; // impulse per kilogram of the victim's mass
    float radius = 7.0f;      // metres
    LayerMask blastMask = kAllLayers;

  private:
    Handle<Transform> myTransform;
    bool detonated = false; // the blast is scheduled or done; at most once until reset

  public:
    Handle<Image> healthBar; // fill = hit points / initial hit points

  private:
    Handle<Collider> hitCollider;
    Handle<Rigidbody> hitRigidbody;

  public:
    // The UI has no world-space canvas, so the bar the player sees over the target is a few mesh
    // objects: each is stretched along its own x by the health bar's fill (1 full, 0 empty).
    std::vector<Handle<Transform>> healthBarFills;

    static constexpr float kEffectLookupSeconds = 1.0f;
    // Lift of the blast push: the apparent centre sits this far below the target.
    static constexpr float kUpwardsModifier = 3.0f;

    void Start() override;

    void ApplyDamage(float damage);
    // Back to intact: armed again, full hit points, visible. The bar is left as it is.
    void ResetExplosiveObject();

    bool isDetonated() const { return detonated; }
    float startingHitPoints() const { return initialHitPoints; }
    ImpactEffects* effects() const;
    Rigidbody* lastPushedBody() const;

  private:
    Coroutine FindEffectsSequence();
    Coroutine Detonate();
    // The player's effect spawner, through the main camera's rig; nullptr when there is none yet.
    static ImpactEffects* PlayerEffects();
    Transform& Centre() const;
    void SetRenderersEnabled(bool enabled);
    // One collider of the blast: the visibility and strength tests, the damage, the push.
    void BlastCollider(Collider& victim, const Vector3& centre);
    void DamageByLayer(GameObject& victim, const Vector3& centre);
    void CountDestroyedTarget();
    void MirrorHealthBar();
};

} // namespace mordane

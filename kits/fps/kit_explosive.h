#pragma once
// An explosive prop (a barrel, the thrown grenade, a mine's charge, a rocket's burst). Damage
// lowers its hit points; at zero it detonates after a short delay: the explosion effect, then
// every collider in `radius` that the blast reaches directly (nothing between the centre and the
// middle of the collider) takes a damage falling off linearly with that distance (none below 1)
// by its layer, rigid bodies are pushed, and the prop removes itself.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_layers.h"

namespace mordane
{

class Collider;
class Transform;

class KitExplosive : public Component
{
  public:
    float hitPoints = 20.0f;
    float explosionDamage = 200.0f; // at the centre
    float radius = 7.0f;            // metres; nothing is damaged or pushed beyond it
    float blastForce = 15.0f;       // push per unit of the victim's mass
    float upwardsModifier = 3.0f;
    float detonationDelay = 0.2f; // seconds of game time between the fatal hit and the blast
    LayerMask blastMask = kAllLayers;
    bool removeOnDetonate = true;
    // Who set it off (a thrown grenade's thrower); hostages and enemies hear of it as the attacker.
    Handle<Transform> attacker;
    bool byPlayer = false;

    void ApplyDamage(float amount);
    // Starts the detonation now (after `delaySeconds`), unless it already started.
    void Detonate(float delaySeconds);
    // The blast itself, at once: effect, damage, pushes, removal.
    void Explode();

    bool detonated() const { return detonated_; }
    bool exploded() const { return exploded_; }
    // The damage the blast deals at `distance` metres from its centre.
    float DamageAt(float distance) const;

  private:
    Coroutine DetonationSequence(float delaySeconds);
    void DamageCollider(Collider& victim, const Vector3& centre);

    bool detonated_ = false;
    bool exploded_ = false;
};

} // namespace mordane

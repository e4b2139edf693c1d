/*
 * Turns damage or a direct call into a single blast and deals it out to what it reaches.
 * ApplyDamage leads to Detonate, which waits in DetonationSequence and ends in Explode; that finds
 * the colliders in range and hands them to DamageCollider, which picks the damage path by layer
 * and then pushes the rigid body. Two shared flags, one for the countdown and one for the blast,
 * keep either from happening twice.
 */
#include "kits/fps/kit_explosive.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "kits/fps/breakable_prop.h"
#include "kits/fps/falling_prop.h"
#include "kits/fps/fps_hooks.h"
#include "kits/fps/impact_effects.h"
#include "kits/fps/npc_body_part.h"
#include "kits/fps/npc_damage_receiver.h"
#include "kits/fps/player_vitals.h"
#include "kits/fps/screen_shake.h"

namespace mordane
{
namespace
{
constexpr float kFallbackShake = 0.3f;
} // namespace

// Hits during the countdown still lower the hit points, but Detonate turns them away, so they
// neither restart nor shorten the delay.
void KitExplosive::ApplyDamage(float amount)
{
    hitPoints -= amount;
    if (hitPoints <= 0.0f)
    {
        Detonate(detonationDelay);
    }
}

void KitExplosive::Detonate(float delaySeconds)
{
    if (detonated_)
    {
        return;
    }
    detonated_ = true;
    // A coroutine needs an active, enabled component to run on; without one the delay is dropped
    // and the blast happens inside this call.
    if (isActiveAndEnabled())
    {
        StartCoroutine(DetonationSequence(delaySeconds));
    }
    else
    {
        Explode();
    }
}

Coroutine KitExplosive::DetonationSequence(float delaySeconds)
{
    // Always at least a frame, so a chain of barrels goes off one after another, never nested.
    if (delaySeconds > 0.0f)
    {
        co_await WaitForSeconds{delaySeconds};
    }
    else
    {
        co_await NextFrame{};
    }
    Explode();
}

float KitExplosive::DamageAt(float distance) const
{
    if (radius <= 0.0f)
    {
        return 0.0f;
    }
    // With the default 200 damage and 7 m radius, 3.5 m gives 200 * (1 - 0.5) = 100; from 7 m
    // outwards the clamp holds it at 0.
    return explosionDamage * Clamp01(1.0f - distance / radius);
}

void KitExplosive::Explode()
{
    if (exploded_)
    {
        return;
    }
    // Set before any damage goes out, so a call that comes back here during the blast, or a
    // countdown still pending after a direct call, does nothing.
    exploded_ = true;
    detonated_ = true;
    const Vector3 centre = transform().position();

    // Our own shapes must neither stop the blast's rays nor be counted among its victims.
    for (Collider* own : gameObject().GetComponentsInChildren<Collider>(true))
    {
        own->SetEnabled(false);
    }
    for (MeshRenderer* mr : gameObject().GetComponentsInChildren<MeshRenderer>(true))
    {
        mr->SetEnabled(false);
    }

    if (ImpactEffects* fx = ImpactEffects::Find())
    {
        fx->BigExplosion(centre);
    }
    else
    {
        AudioSource::PlayClipAtPoint(
            AudioClips::Variant(clips::kExplosion, Random::Range(0, clips::kExplosionVariants)), centre);
        ScreenShake::Shake(kFallbackShake);
    }

    Physics::SyncTransforms();
    // In the order the query gives them; each collider is handled on its own, so an object with
    // two colliders in the blast can be hit twice.
    for (Collider* victim :
         Physics::OverlapSphere(centre, radius, blastMask, QueryTriggerInteraction::Ignore))
    {
        if (victim != nullptr)
        {
            DamageCollider(*victim, centre);
        }
    }

    if (removeOnDetonate)
    {
        Destroy(&gameObject());
    }
}

void KitExplosive::DamageCollider(Collider& victim, const Vector3& centre)
{
    GameObject& target = victim.gameObject();
    if (&target == &gameObject())
    {
        return;
    }
    // Aimed at the middle of the victim's shape: a person's origin is at its feet, on the floor.
    const Vector3 to = victim.bounds().center - centre;
    const float distance = glm::length(to);
    const float damage = DamageAt(distance);
    // Skips the push as well. With the default radius, a wide object whose near side is in range
    // but whose middle is 8 m away gets 0 and is left alone.
    if (damage < 1.0f)
    {
        return;
    }
    const Vector3 dir = distance > 1e-4f ? to / distance : vec3::up;
    if (distance > 1e-4f)
    {
        // Reached directly: the first thing on the line to it is the victim's own object.
        RaycastHit hit;
        // Blockers come from the default raycast layers, not from blastMask, so an object the mask
        // leaves out can still shield a victim. The comparison is by object: a second collider on
        // the target does not block, one on its child does.
        if (!Physics::Raycast(centre, dir, hit, radius * 2.0f, kDefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore) ||
            hit.collider == nullptr || &hit.collider->gameObject() != &target)
        {
            return;
        }
    }

    Transform* by = attacker.Get() != nullptr ? attacker.Get() : &transform();
    switch (target.layer)
    {
    case layers::kDefault:
        if (auto* breakable = target.GetComponent<BreakableProp>())
        {
            breakable->ApplyDamage(damage);
        }
        else if (auto* falling = target.GetComponent<FallingProp>())
        {
            falling->ApplyDamage(damage);
        }
        else if (auto* other = target.GetComponent<KitExplosive>())
        {
            other->ApplyDamage(damage);
        }
        else
        {
            FpsHooks::Get().blastHitDefaultLayer.Call(target, damage);
        }
        break;
    case layers::kPlayer:
        if (auto* vitals = target.GetComponentInParent<PlayerVitals>())
        {
            vitals->ApplyDamage(damage, nullptr, false);
        }
        break;
    case layers::kNpcDamage:
        if (auto* part = target.GetComponent<NpcBodyPart>())
        {
            part->ApplyDamage(damage, dir, centre, by, byPlayer, true);
        }
        else if (auto* receiver = target.GetComponentInParent<NpcDamageReceiver>())
        {
            receiver->TakeNpcDamage(damage, dir, centre, by, byPlayer, true, nullptr, 0.0f);
        }
        break;
    default:
        break;
    }

    // Reached for layers that take no damage too. The mass factor cancels out in an impulse: at
    // blastForce 15 a 4 kg body gets 60 and a 40 kg body 600, for the same change of speed.
    if (Rigidbody* body = victim.attachedRigidbody(); body != nullptr && !body->isKinematic())
    {
        body->AddExplosionForce(blastForce * body->mass(), centre, radius, upwardsModifier,
                                ForceMode::Impulse);
    }
}

} // namespace mordane

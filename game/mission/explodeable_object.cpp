#include "game/mission/explodeable_object.h"

#include "game/mission/game_manager.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"
#include "game/world/boom_box.h"

#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "kits/ai/ai_hit_zone.h"
#include "kits/fps/breakable_prop.h"
#include "kits/fps/camera_rig.h"
#include "kits/fps/falling_prop.h"
#include "kits/fps/impact_effects.h"
#include "kits/fps/kit_explosive.h"
#include "kits/fps/kit_mine.h"
#include "kits/fps/npc_body_part.h"
#include "kits/fps/npc_health.h"
#include "kits/fps/player_vitals.h"
#include "kits/minimap/map_marker.h"

#include <string>

namespace mordane
{
namespace
{
// A fill object squashed to nothing would draw a degenerate mesh; this is "empty" on screen.
constexpr float kEmptyBarScale = 0.001f;
} // namespace

ImpactEffects* ExplodeableObject::effects() const
{
    return effectsComponent.Get();
}

Rigidbody* ExplodeableObject::lastPushedBody() const
{
    return hitRigidbody.Get();
}

void ExplodeableObject::Start()
{
    myTransform = &transform();
    initialHitPoints = hitPoints;
    StartCoroutine(FindEffectsSequence());
}

Coroutine ExplodeableObject::FindEffectsSequence()
{
    co_await WaitForSeconds{kEffectLookupSeconds};
    if (!effectsComponent)
    {
        effectsComponent = PlayerEffects();
    }
}

ImpactEffects* ExplodeableObject::PlayerEffects()
{
    CameraRig* rig = CameraRig::Main();
    GameObject* player = rig != nullptr ? rig->playerObj.Get() : nullptr;
    PlayerVitals* vitals = player != nullptr ? player->GetComponent<PlayerVitals>() : nullptr;
    return vitals != nullptr ? vitals->effectsComponent.Get() : nullptr;
}

void ExplodeableObject::ApplyDamage(float damage)
{
    Log::Info("explodable object apply damage function");
    hitPoints -= damage;
    if (Image* bar = healthBar.Get())
    {
        // The image keeps the fraction within 0..1: empty at or below zero.
        bar->SetFillAmount(hitPoints / initialHitPoints);
    }
    MirrorHealthBar();
    if (!detonated && hitPoints <= 0.0f)
    {
        detonated = true;
        StartCoroutine(Detonate());
    }
}

void ExplodeableObject::ResetExplosiveObject()
{
    detonated = false;
    hitPoints = initialHitPoints;
    SetRenderersEnabled(true);
}

Transform& ExplodeableObject::Centre() const
{
    // Hit before its first frame, the target has not cached its transform yet.
    Transform* own = myTransform.Get();
    return own != nullptr ? *own : transform();
}

void ExplodeableObject::SetRenderersEnabled(bool enabled)
{
    // The target's look is the renderers on its own object; the bar on its child stays.
    for (MeshRenderer* mr : Centre().gameObject().GetComponents<MeshRenderer>())
    {
        mr->SetEnabled(enabled);
    }
}

Coroutine ExplodeableObject::Detonate()
{
    co_await WaitForSeconds{damageDelay};
    const Vector3 centre = Centre().position();

    // A fatal hit inside the first second comes before the lookup: look now.
    if (!effectsComponent)
    {
        effectsComponent = PlayerEffects();
    }
    if (ImpactEffects* fx = effectsComponent.Get())
    {
        fx->BigExplosion(centre);
    }
    SetRenderersEnabled(false);

    // Handles, since a victim's damage may take other colliders out of the world (a breaking
    // crate, a dying hostage); each collider is processed on its own, so an object with two
    // colliders in the blast takes the damage and the push twice.
    Physics::SyncTransforms();
    std::vector<Handle<Collider>> victims;
    for (Collider* c : Physics::OverlapSphere(centre, radius, blastMask, QueryTriggerInteraction::Ignore))
    {
        victims.emplace_back(c);
    }
    for (const Handle<Collider>& victim : victims)
    {
        if (Collider* c = victim.Get())
        {
            BlastCollider(*c, centre);
        }
    }

    if (auto* boom = GetComponent<BoomBox>())
    {
        boom->Explode();
    }
    if (auto* marker = GetComponent<MapMarker>())
    {
        marker->DestroyItem(true);
    }
    CountDestroyedTarget();
}

void ExplodeableObject::BlastCollider(Collider& victim, const Vector3& centre)
{
    Transform& victimTransform = victim.transform();
    if (&victimTransform == &Centre())
    {
        return;
    }
    const Vector3 toVictim = victimTransform.position() - centre;
    RaycastHit sight;
    if (!Physics::Raycast(centre, Normalized(toVictim), sight, 2.0f * radius, kDefaultRaycastLayers))
    {
        return;
    }
    hitCollider = victim.gameObject().GetComponent<Collider>();
    const float distance = glm::length(centre - victimTransform.position());
    explosionDamageAmt = radius > 0.0f ? explosionDamage * Clamp01(1.0f - distance / radius) : 0.0f;
    if (explosionDamageAmt < 1.0f)
    {
        return;
    }
    // Nothing between the target and the victim: the ray's first hit is the victim's collider.
    if (sight.collider != hitCollider.Get())
    {
        return;
    }

    DamageByLayer(victim.gameObject(), centre);

    if (Rigidbody* body = victim.gameObject().GetComponent<Rigidbody>())
    {
        hitRigidbody = body;
        body->AddExplosionForce(blastForce * body->mass(), centre, radius, kUpwardsModifier,
                                ForceMode::Impulse);
    }
}

void ExplodeableObject::DamageByLayer(GameObject& victim, const Vector3& centre)
{
    const float amount = explosionDamageAmt;
    Transform* self = &Centre();
    switch (victim.layer)
    {
    case layers::kDefault:
        // Only the first damageable kind the object carries, in this order.
        if (auto* breakable = victim.GetComponent<BreakableProp>())
        {
            breakable->ApplyDamage(amount);
        }
        else if (auto* falling = victim.GetComponent<FallingProp>())
        {
            falling->ApplyDamage(amount);
        }
        else if (auto* target = victim.GetComponent<ExplodeableObject>())
        {
            // A chain reaction: the neighbour runs its own delayed detonation, never nested in ours.
            target->ApplyDamage(amount);
        }
        else if (auto* explosive = victim.GetComponent<KitExplosive>())
        {
            explosive->ApplyDamage(amount);
        }
        else if (auto* mine = victim.GetComponent<KitMine>())
        {
            mine->ApplyDamage(amount);
        }
        else if (auto* zone = victim.GetComponent<AiHitZone>())
        {
            zone->ApplyDamage(amount);
        }
        break;
    case layers::kPlayer:
        if (auto* vitals = victim.GetComponent<PlayerVitals>())
        {
            vitals->ApplyDamage(amount, nullptr, false);
        }
        break;
    case layers::kNpcDamage:
        // Both, when the object carries both.
        if (auto* health = victim.GetComponent<NpcHealth>())
        {
            health->ApplyDamage(amount, vec3::zero, centre, self, false, true, nullptr, 0.0f);
        }
        if (auto* part = victim.GetComponent<NpcBodyPart>())
        {
            part->ApplyDamage(amount, vec3::zero, centre, self, false, true);
        }
        break;
    default:
        break;
    }
}

void ExplodeableObject::CountDestroyedTarget()
{
    Constants& state = Constants::Get();
    if (state.targetsToDestroy < 1)
    {
        return;
    }
    --state.targetsToDestroy;
    Log::Error("Targets  " + std::to_string(state.targetsToDestroy));
    if (state.targetsToDestroy != 0)
    {
        return;
    }
    Log::Error("OBjective Targets Complete");
    state.allTargetsDestroyed = true;
    if (GameObject* o = GameObject::FindWithTag(names::kGameManager))
    {
        if (auto* manager = o->GetComponent<GameManager>())
        {
            manager->UpdateStatus();
        }
    }
}

void ExplodeableObject::MirrorHealthBar()
{
    if (healthBarFills.empty())
    {
        return;
    }
    float fill = 0.0f;
    if (const Image* bar = healthBar.Get())
    {
        fill = bar->fillAmount();
    }
    else if (initialHitPoints > 0.0f)
    {
        fill = Clamp01(hitPoints / initialHitPoints);
    }
    for (const Handle<Transform>& h : healthBarFills)
    {
        if (Transform* t = h.Get())
        {
            const Vector3 s = t->localScale();
            t->SetLocalScale({std::max(fill, kEmptyBarScale), s.y, s.z});
        }
    }
}

} // namespace mordane

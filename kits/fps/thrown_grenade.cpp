/*
 * Builds grenades as small physics balls carrying an explosive charge, bounces them off what they
 * touch, and sets the charge off when the fuse has run. Spawn assembles the object; Update then
 * counts its age while OnCollisionEnter rewrites the body's velocity. Burst shares the charge
 * setup through AddCharge but has no body, mesh or fuse, and detonates straight away.
 */
#include "kits/fps/thrown_grenade.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "kits/fps/kit_explosive.h"

namespace mordane
{
namespace
{
KitExplosive* AddCharge(GameObject& o, float damage, float radius, Transform* thrower)
{
    auto* charge = o.AddComponent<KitExplosive>();
    charge->explosionDamage = damage;
    charge->radius = radius;
    charge->detonationDelay = 0.0f;
    // Shots pass a grenade by; it goes off by its fuse.
    charge->hitPoints = 1.0e6f;
    charge->attacker = thrower;
    // Only a thrower tagged as the player makes this the player's blast; a null thrower does not.
    charge->byPlayer = thrower != nullptr && thrower->gameObject().CompareTag(tags::kPlayer);
    return charge;
}
} // namespace

void ThrownGrenade::Update()
{
    age_ += Time::deltaTime;
    if (age_ < fuseSeconds)
    {
        return;
    }
    if (auto* charge = GetComponent<KitExplosive>(); charge != nullptr && !charge->exploded())
    {
        charge->Explode();
    }
    // Switching off ends the counting, so Update does not run again on a spent grenade.
    SetEnabled(false);
}

void ThrownGrenade::OnCollisionEnter(const Collision& collision)
{
    // Our velocity before the touch, seen from the thing we hit.
    const Vector3 incoming = -collision.relativeVelocity;
    // The relative velocity is measured against the other body, so that body's own velocity is
    // added back at the end; things without a rigidbody count as still.
    const Vector3 carrier = collision.rigidbody != nullptr ? collision.rigidbody->velocity() : vec3::zero;
    const Vector3 normal = collision.contacts.empty() ? vec3::up : Normalized(collision.contacts[0].normal);
    const float into = glm::dot(incoming, normal);
    // The value is negative when flying at the surface. A touch slower than minBounceSpeed, or one
    // moving away, keeps the solver's result, which lets the grenade settle quietly.
    if (-into < minBounceSpeed)
    {
        return;
    }
    // The solver has already stopped us at the surface; throw us back off it.
    if (auto* body = GetComponent<Rigidbody>())
    {
        // Split the incoming velocity into a part along the surface and a part into it. With
        // incoming (3, -4, 0) on a still floor, into is -4 and along is (3, 0, 0), so the defaults
        // give (2.25, 1.8, 0).
        const Vector3 along = incoming - normal * into;
        body->SetVelocity(carrier + along * (1.0f - scrapeLoss) - normal * (into * bounciness));
    }
    if (Time::time >= nextBounceSound_)
    {
        nextBounceSound_ = Time::time + bounceSoundGapSeconds;
        AudioSource::PlayClipAtPoint(AudioClips::Get(clips::kGrenadeBounce), transform().position(), 0.6f);
    }
}

GameObject* ThrownGrenade::Spawn(const Vector3& position, const Vector3& velocity, float fuseSeconds,
                                 float damage, float radius, Transform* thrower)
{
    Engine::Current().BeginBuild();
    GameObject* o = GameObject::Create("Grenade(Thrown)");
    // On the ignore-raycast layer: the thrower's own shots and other blasts' sight lines pass it.
    o->layer = layers::kIgnoreRaycast;
    o->transform().SetPosition(position);
    auto* mr = o->AddComponent<MeshRenderer>();
    mr->mesh = MeshKind::Sphere;
    mr->material = MaterialKind::Metal;
    mr->color = {0.22f, 0.28f, 0.18f, 1.0f};
    mr->size = Vector3(kRadiusMetres * 2.0f);
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->SetRadius(kRadiusMetres);
    auto* body = o->AddComponent<Rigidbody>();
    body->SetMass(kMassKg);
    body->SetVelocity(velocity);
    AddCharge(*o, damage, radius, thrower);
    auto* grenade = o->AddComponent<ThrownGrenade>();
    grenade->fuseSeconds = fuseSeconds;
    Engine::Current().EndBuild();
    return o;
}

GameObject* ThrownGrenade::Burst(const Vector3& position, float damage, float radius, Transform* thrower)
{
    Engine::Current().BeginBuild();
    GameObject* o = GameObject::Create("Rocket Burst");
    o->layer = layers::kIgnoreRaycast;
    o->transform().SetPosition(position);
    KitExplosive* charge = AddCharge(*o, damage, radius, thrower);
    Engine::Current().EndBuild();
    // No component here counts a fuse, so the charge has to be told to go off.
    charge->Detonate(0.0f);
    return o;
}

} // namespace mordane

/*
 * Start finds or makes the two containers and settles the shrapnel origin; Explode then runs each
 * part that is switched on, in a fixed order. Wreckage and shrapnel both go through PushPiece,
 * which applies the push held in the randomForce fields. SpawnShrapnel redraws those fields for
 * each fragment while SpawnWreckage only reads them, so the order of the two parts decides which
 * push the wreck pieces get.
 */
#include "game/world/boom_box.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "kits/fps/screen_shake.h"

namespace mordane
{
namespace
{
constexpr int kWholeTurnDegrees = 360;

// Gives the parent for a spawned object, or null when the container is gone, so callers need no
// check of their own.
Transform* TransformOf(const Handle<GameObject>& object)
{
    GameObject* o = object.Get();
    return o != nullptr ? &o->transform() : nullptr;
}
} // namespace

void BoomBox::Start()
{
    effectsContainer = FindOrMakeContainer(kEffectsContainerName);
    shrapnelContainer = FindOrMakeContainer(kShrapnelContainerName);
    // An origin set in the template is kept; only an empty one falls back to this object.
    if (!shrapnel.shrapnelOrigin)
    {
        shrapnel.shrapnelOrigin = &transform();
    }
}

// Looks the container up by name first, so boxes in one scene share it: the first to start creates
// it and later ones find it.
GameObject* BoomBox::FindOrMakeContainer(const char* name)
{
    if (GameObject* found = GameObject::Find(name))
    {
        return found;
    }
    return GameObject::Create(name);
}

Transform& BoomBox::ShrapnelOrigin() const
{
    // Before set-up, or once the origin object is gone, the show starts from the object itself.
    Transform* origin = shrapnel.shrapnelOrigin.Get();
    return origin != nullptr ? *origin : transform();
}

void BoomBox::Explode()
{
    // Two points are used from here on: the push, wreckage and smoke start at the object's own
    // position, while particles, flash, sound and fragments start at the shrapnel origin, which
    // may lie elsewhere.
    const Vector3 centre = transform().position();
    const Quaternion rotation = transform().rotation();
    const Vector3 origin = ShrapnelOrigin().position();

    if (explosiveForce.addExplosiveForce)
    {
        AreaPush(centre);
        // The removal is delayed, so the object still exists for the parts below. Without an area
        // push, nothing here removes it.
        Destroy(&gameObject(), kSelfDestroySeconds);
    }
    if (explosiveForce.shakeTheCamera)
    {
        // Assigned, not added: a later blast replaces the strength instead of piling onto it.
        ScreenShake::shakeStrength() = explosiveForce.shakePower;
    }
    if (explosionParticles.generateParticles && explosionParticles.explosionEffect != nullptr)
    {
        Instantiate(explosionParticles.explosionEffect, origin, rotation, TransformOf(effectsContainer));
    }
    if (lights.emitLight && lights.lightTemplate != nullptr)
    {
        Instantiate(lights.lightTemplate, origin, rotation, TransformOf(effectsContainer));
    }
    if (explosionAudio.playExplosionAudio && !explosionAudio.explosionSound.empty())
    {
        // The top is excluded, so three clips give 0, 1 or 2. An empty entry can be picked too,
        // and that blast is then silent.
        const int pick = Random::Range(0, static_cast<int>(explosionAudio.explosionSound.size()));
        if (const ClipPtr& clip = explosionAudio.explosionSound[static_cast<std::size_t>(pick)])
        {
            AudioSource::PlayClipAtPoint(clip, origin, 1.0f);
        }
    }
    if (wreckage.generateWreckage)
    {
        // Must stay ahead of the shrapnel: swapped, the pieces would take the push of this blast's
        // last fragment.
        SpawnWreckage(centre, rotation);
    }
    if (shrapnel.generateShrapnel)
    {
        SpawnShrapnel(origin);
    }
    if (smokeParticles.generateSmoke && smokeParticles.smokeSystem != nullptr)
    {
        Instantiate(smokeParticles.smokeSystem, centre, rotation);
    }
}

void BoomBox::AreaPush(const Vector3& centre)
{
    for (Collider* c : Physics::OverlapSphere(centre, explosiveForce.explosionRadius))
    {
        // The body is looked up on the collider's own object; scenery without one is passed over.
        if (Rigidbody* body = c->gameObject().GetComponent<Rigidbody>())
        {
            body->AddExplosionForce(explosiveForce.explosionPower, centre, explosiveForce.explosionRadius,
                                    kUpwardsModifier, ForceMode::Force);
        }
    }
}

void BoomBox::SpawnWreckage(const Vector3& centre, const Quaternion& rotation)
{
    // A missing entry just leaves that piece out.
    Handle<GameObject> pieces[3];
    // Bounded by both the three offsets and the list's length: with two entries the third handle
    // stays empty and is skipped in the push loop.
    for (std::size_t i = 0; i < 3 && i < wreckage.wreckedObject.size(); ++i)
    {
        if (const Template* t = wreckage.wreckedObject[i])
        {
            pieces[i] = Instantiate(t, centre + kWreckOffsets[i], rotation);
        }
    }
    // They fly off with whatever push the previous shrapnel burst drew last (none on the first).
    for (const Handle<GameObject>& piece : pieces)
    {
        if (GameObject* p = piece.Get())
        {
            PushPiece(*p);
        }
    }
}

void BoomBox::SpawnShrapnel(const Vector3& origin)
{
    // The top is excluded, so an empty range (min == max) gives no fragments at all.
    const int count = shrapnel.shrapnelMax > shrapnel.shrapnelMin
                          ? Random::Range(shrapnel.shrapnelMin, shrapnel.shrapnelMax)
                          : 0;
    // A range of 3 to 6 draws 3, 4 or 5 fragments. The empty list has to be caught here, since the
    // pick below needs at least one entry to index.
    if (count < 1 || shrapnel.shrapnelFragments.empty())
    {
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const int pick = Random::Range(0, static_cast<int>(shrapnel.shrapnelFragments.size()));
        const Template* t = shrapnel.shrapnelFragments[static_cast<std::size_t>(pick)];
        const float x = static_cast<float>(Random::Range(0, kWholeTurnDegrees));
        const float y = static_cast<float>(Random::Range(0, kWholeTurnDegrees));
        const float z = static_cast<float>(Random::Range(0, kWholeTurnDegrees));
        GameObject* fragment =
            t != nullptr ? Instantiate(t, origin, Euler(x, y, z), TransformOf(shrapnelContainer)) : nullptr;

        // Drawn before the null check, so a missing template uses up the same random numbers as a
        // present one up to this point, and its push still becomes the last one drawn.
        randomForceX = Random::Range(shrapnelForce.minForce.x, shrapnelForce.maxForce.x);
        randomForceY = Random::Range(shrapnelForce.minForce.y, shrapnelForce.maxForce.y);
        randomForceZ = Random::Range(shrapnelForce.minForce.z, shrapnelForce.maxForce.z);
        if (fragment == nullptr)
        {
            continue;
        }

        if (shrapnel.randomizeScale)
        {
            // A variation of 0.25 draws between 0.75 and 1.25. The one value serves all three
            // axes, keeping the proportions, and is also the mass, so a smaller fragment is
            // lighter.
            const float s = Random::Range(1.0f - shrapnel.scaleVariation, 1.0f + shrapnel.scaleVariation);
            // A draw at or below zero would turn the fragment inside out: it keeps its template size.
            if (s > 0.0f)
            {
                fragment->transform().SetLocalScale({s, s, s});
                if (Rigidbody* body = fragment->GetComponent<Rigidbody>())
                {
                    body->SetMass(s);
                }
            }
        }
        if (shrapnel.lifeSpan > 0.0f)
        {
            Destroy(fragment, shrapnel.lifeSpan);
        }
        PushPiece(*fragment);
    }
}

// The caller must have the wanted push in the randomForce fields already, as nothing is drawn
// here. A piece without a body stays where it was spawned.
void BoomBox::PushPiece(GameObject& piece)
{
    Rigidbody* body = piece.GetComponent<Rigidbody>();
    if (body == nullptr)
    {
        return;
    }
    body->AddForce({randomForceX, randomForceY, randomForceZ});
    if (forceDirection.useForceDirection)
    {
        if (Transform* direction = forceDirection.directionTransform.Get())
        {
            // Adds to the random push rather than replacing it: (5, 15, -5) with an up of (0, 1,
            // 0) and a strength of 20 comes to (5, 35, -5).
            body->AddForce(direction->up() * forceDirection.directionStrength);
        }
    }
}

} // namespace mordane

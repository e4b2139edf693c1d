/*
 * Counts damage down and, when hit points reach zero, swaps the prop for a burst of loose boxes.
 * ApplyDamage is the way in and calls Break at most once, guarded by broken_. Break copies the
 * prop's look and size, builds the pieces, plays a sound and destroys the prop.
 */
#include "kits/fps/breakable_prop.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace mordane
{
namespace
{
constexpr float kPieceMassKg = 0.5f;
} // namespace

void BreakableProp::ApplyDamage(float amount)
{
    if (broken_)
    {
        return;
    }
    hitPoints -= amount;
    if (hitPoints <= 0.0f)
    {
        Break();
    }
}

void BreakableProp::Break()
{
    broken_ = true;
    const Vector3 centre = transform().position();
    const Vector3 scale = transform().lossyScale();
    MaterialKind material = MaterialKind::Wood;
    Color color{0.6f, 0.45f, 0.25f, 1.0f};
    // Without a renderer the scale alone serves as the size, as for a one-metre box.
    Vector3 size = scale;
    if (const auto* mr = GetComponent<MeshRenderer>())
    {
        material = mr->material;
        color = mr->color;
        size = mr->size * scale;
    }
    // Our own shape goes first, so the pieces do not start inside it.
    for (Collider* own : gameObject().GetComponents<Collider>())
    {
        own->SetEnabled(false);
    }
    // Piece centres lie within 0.3 of the size from the middle and half a piece is 0.2, so before
    // rotation each stays within the prop's 0.5 half extent.
    const Vector3 pieceSize = size * 0.4f;
    // Groups the creation so each piece is fully set up before it wakes.
    Engine::Current().BeginBuild();
    for (int i = 0; i < pieceCount; ++i)
    {
        GameObject* piece = GameObject::Create(gameObject().name + " Piece");
        const Vector3 offset(Random::Range(-0.3f, 0.3f) * size.x, Random::Range(-0.3f, 0.3f) * size.y,
                             Random::Range(-0.3f, 0.3f) * size.z);
        piece->transform().SetPositionAndRotation(
            centre + offset, Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0.0f));
        auto* mr = piece->AddComponent<MeshRenderer>();
        mr->mesh = MeshKind::Box;
        mr->material = material;
        mr->color = color;
        mr->size = pieceSize;
        auto* box = piece->AddComponent<BoxCollider>();
        box->SetSize(pieceSize);
        auto* body = piece->AddComponent<Rigidbody>();
        body->SetMass(kPieceMassKg);
        // The upward bias lifts the burst; normalizing gives pieces the same speed wherever they
        // start.
        body->SetVelocity(Normalized(offset + vec3::up * 0.2f) * pieceSpeed);
        Destroy(piece, pieceLifetimeSeconds);
    }
    Engine::Current().EndBuild();
    // Played at a point because this object is about to be destroyed.
    AudioSource::PlayClipAtPoint(AudioClips::Get(clips::kBulletImpact), centre);
    Destroy(&gameObject());
}

} // namespace mordane

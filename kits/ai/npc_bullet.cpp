/*
 * Flies an enemy's bullet as a glowing box that finds its hits with rays instead of a collider of
 * its own. Spawn builds the object, and each Update casts along the stretch about to be flown.
 * PassesThrough sorts out the shooter and its friends, and the first other collider goes to Hit,
 * which deals with the target and removes the bullet. LateUpdate only adjusts how the tracer looks
 * close to the camera.
 */
#include "kits/ai/npc_bullet.h"

#include "engine/graphics/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "kits/ai/ai_hooks.h"
#include "kits/fps/impact_effects.h"
#include "kits/fps/player_vitals.h"

namespace mordane
{
namespace
{
constexpr Color kTracerColor{1.0f, 0.85f, 0.35f, 1.0f};
// A ray starting on a surface it just passed can meet it again; step past by this much.
constexpr float kPassEpsilon = 0.01f;
// Own and friendly colliders a bullet may fly through in one step before it gives up looking.
constexpr int kMaxPassThroughs = 6;
constexpr float kHitPush = 2.0f;

bool Tagged(const GameObject& object, const std::string& tag)
{
    if (tag.empty())
    {
        return false;
    }
    // Climbs the parents, because the enemy tag sits on the root while a ray meets the body parts
    // below it.
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
    {
        if (t->gameObject().CompareTag(tag))
        {
            return true;
        }
    }
    return false;
}
} // namespace

NpcBullet* NpcBullet::Spawn(const Vector3& position, const Vector3& direction, float damage,
                            Transform* shooter, const std::string& friendlyTag, float speed)
{
    GameObject* o = GameObject::Create("NpcBullet");
    o->layer = layers::kIgnoreRaycast;
    o->transform().SetPositionAndRotation(position, LookRotation(Normalized(direction)));
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->mesh = MeshKind::Box;
    mesh->material = MaterialKind::Emissive;
    mesh->color = kTracerColor;
    mesh->size = kTracerSize;
    mesh->castShadows = false;
    auto* bullet = o->AddComponent<NpcBullet>();
    bullet->damage = damage;
    bullet->speed = speed;
    bullet->friendlyTag = friendlyTag;
    bullet->shooter = Handle<Transform>(shooter);
    return bullet;
}

void NpcBullet::Update()
{
    // Keeps a bullet that has already hit from hitting again, should it be updated before its
    // object is gone.
    if (spent_)
    {
        return;
    }
    // The last step is cut to the range left, so the bullet never flies past maxDistance. A step
    // of zero on a frame without time leaves it waiting in place.
    const float step = std::min(speed * Time::deltaTime, maxDistance - travelled_);
    if (step <= 0.0f)
    {
        if (travelled_ >= maxDistance)
        {
            spent_ = true;
            Destroy(&gameObject());
        }
        return;
    }
    const Vector3 direction = transform().forward();
    Vector3 from = transform().position();
    float left = step;
    for (int i = 0; i <= kMaxPassThroughs && left > 0.0f; ++i)
    {
        RaycastHit hit;
        if (!Physics::Raycast(from, direction, hit, left, hitMask, QueryTriggerInteraction::Ignore))
        {
            break;
        }
        if (!PassesThrough(hit))
        {
            transform().SetPosition(hit.point);
            Hit(hit, direction);
            return;
        }
        // With 1.33 metres to fly and a friend met at 0.40, the next ray starts 0.41 further on
        // with 0.92 left.
        const float skip = hit.distance + kPassEpsilon;
        from += direction * skip;
        left -= skip;
    }
    // The loop moved only its own ray start, so the whole step is added here, once.
    transform().SetPosition(transform().position() + direction * step);
    travelled_ += step;
}

void NpcBullet::LateUpdate()
{
    MeshRenderer* mesh = GetComponent<MeshRenderer>();
    const Camera* eye = mesh != nullptr ? Camera::main() : nullptr;
    if (eye == nullptr)
    {
        return;
    }
    // Zero or less means inside the hidden zone around the camera; beyond it the tracer fades in
    // over kFadeInMetres.
    const float near = Distance(transform().position(), eye->transform().position()) - kHiddenNearEyeMetres;
    mesh->SetEnabled(near > 0.0f);
    Color c = kTracerColor;
    c.a = Clamp01(near / kFadeInMetres);
    mesh->color = c;
}

bool NpcBullet::PassesThrough(const RaycastHit& hit) const
{
    if (hit.collider == nullptr)
    {
        return true;
    }
    const GameObject& other = hit.collider->gameObject();
    // The shooter may be gone before its bullet lands; the friendly tag then decides alone.
    if (const Transform* own = shooter.Get(); own != nullptr && other.transform().IsChildOf(own))
    {
        return true;
    }
    return Tagged(other, friendlyTag);
}

void NpcBullet::Hit(const RaycastHit& hit, const Vector3& direction)
{
    spent_ = true;
    GameObject& other = hit.collider->gameObject();
    if (PlayerVitals* vitals = other.GetComponentInParent<PlayerVitals>())
    {
        // A listener takes over the hit completely: the plain damage is dealt only when nobody
        // listens.
        if (AiHooks::Get().bulletHitPlayer.empty())
        {
            vitals->ApplyDamage(damage, shooter.Get());
        }
        else
        {
            AiHooks::Get().bulletHitPlayer.Call(*this, *vitals, hit.point);
        }
    }
    else
    {
        if (ImpactEffects* fx = ImpactEffects::Find())
        {
            fx->BulletImpact(hit.point, hit.normal, ImpactEffects::SurfaceOf(other));
        }
        if (Rigidbody* body = hit.rigidbody; body != nullptr && !body->isKinematic())
        {
            body->AddForceAtPosition(direction * kHitPush, hit.point, ForceMode::Impulse);
        }
    }
    Destroy(&gameObject());
}

} // namespace mordane

/*
 * Spawns the visible and audible results of blasts and bullets. Each effect comes from a content
 * template when its path resolves, and otherwise from PlainBurst, so callers get an object either
 * way. SurfaceOf sorts a hit object into a surface kind, which BulletImpact uses to tint the
 * sparks and to decide on a decal. Decals are the one thing tracked after spawning: a queue,
 * oldest first, keeps their number within maxDecals.
 */
#include "kits/fps/impact_effects.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/physics_layers.h"
#include "kits/fps/camera_rig.h"
#include "kits/fps/effect_lifetime.h"
#include "kits/fps/player_vitals.h"
#include "kits/fps/screen_shake.h"

namespace mordane
{
namespace
{
// Up along `normal`: particle systems emit around their object's up.
Quaternion FacingUp(const Vector3& normal)
{
    const Vector3 n = Normalized(normal);
    // A unit vector has squared length 1, so less than 0.5 means the normal gave no usable
    // direction; the effect then stays upright.
    if (glm::length2(n) < 0.5f)
    {
        return IdentityRotation();
    }
    // The cross product with a parallel vector vanishes, so a nearly vertical normal (a floor or
    // ceiling) needs a helper axis other than up.
    const Vector3 side = std::fabs(n.y) < 0.99f ? vec3::up : vec3::forward;
    // LookRotation turns +Z to the first argument; tilt it so +Y ends on the normal.
    return LookRotation(glm::cross(glm::cross(n, side), n), n);
}

// Returns nullptr for an empty or unregistered path, which is the callers' cue to fall back to
// PlainBurst.
GameObject* Spawn(const std::string& path, const Vector3& position, const Quaternion& rotation)
{
    if (path.empty() || !Resources::Exists(path))
    {
        return nullptr;
    }
    return Instantiate(Resources::Load(path), position, rotation);
}

// Stand-ins when content registered no effect template.
GameObject* PlainBurst(const char* name, const Vector3& position, const Quaternion& rotation,
                       const Color& color, int count, float speed, float lightIntensity)
{
    // The object is put together between BeginBuild and EndBuild; an early return added in between
    // would leave the build open.
    Engine::Current().BeginBuild();
    GameObject* o = GameObject::Create(name);
    o->transform().SetPositionAndRotation(position, rotation);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->burstCount = count;
    ps->duration = 0.1f;
    ps->startSpeedMin = speed * 0.3f;
    ps->startSpeedMax = speed;
    ps->startColor = color;
    ps->startLifetimeMin = 0.2f;
    ps->startLifetimeMax = 0.6f;
    if (lightIntensity > 0.0f)
    {
        auto* light = o->AddComponent<Light>();
        light->color = color;
        light->intensity = lightIntensity;
        light->range = 8.0f;
    }
    auto* life = o->AddComponent<EffectLifetime>();
    life->lifetimeSeconds = 1.0f;
    Engine::Current().EndBuild();
    return o;
}
} // namespace

// Plays the fire, the sound, the shake and the smoke together. The returned object is the fire
// alone; the smoke is a separate object with its own lifetime.
GameObject* ImpactEffects::BigExplosion(const Vector3& position)
{
    GameObject* fx = Spawn(explosionEffect, position, IdentityRotation());
    if (fx == nullptr)
    {
        fx = PlainBurst("Explosion", position, IdentityRotation(), {1.0f, 0.6f, 0.2f, 1.0f}, 60, 9.0f, 6.0f);
    }
    const int variant = Random::Range(0, clips::kExplosionVariants);
    AudioSource::PlayClipAtPoint(AudioClips::Variant(clips::kExplosion, variant), position, explosionVolume);
    if (Camera* cam = Camera::main())
    {
        const float d = Distance(cam->transform().position(), position);
        // The shake falls off linearly with the camera's distance: 0.75 at a quarter of the
        // radius, nothing from the radius outwards. A radius of 0 or less shakes at full strength
        // from anywhere.
        const float share = shakeRadius > 0.0f ? Clamp01(1.0f - d / shakeRadius) : 1.0f;
        if (share > 0.0f)
        {
            ScreenShake::Shake(explosionShake * share);
        }
    }
    Smoke(position);
    return fx;
}

GameObject* ImpactEffects::BulletImpact(const Vector3& point, const Vector3& normal, ImpactSurface surface)
{
    const Quaternion facing = FacingUp(normal);
    // Nudged off the surface so the sparks do not start inside it.
    const Vector3 at = point + Normalized(normal) * 0.02f;
    GameObject* fx = Spawn(bulletImpactEffect, at, facing);
    if (fx == nullptr)
    {
        fx = PlainBurst("Bullet Impact", at, facing, {0.9f, 0.8f, 0.6f, 1.0f}, 8, 3.0f, 0.0f);
    }
    // Tinting works on the particle system of the effect's root object; a template without one
    // there keeps its own colours.
    if (auto* ps = fx->GetComponent<ParticleSystem>())
    {
        switch (surface)
        {
        case ImpactSurface::Flesh:
            ps->startColor = {0.55f, 0.02f, 0.02f, 1.0f};
            ps->endColor = {0.3f, 0.0f, 0.0f, 0.0f};
            // Additive blending can only brighten what lies behind, so dark colours such as this
            // would hardly show with it.
            ps->additive = false;
            break;
        case ImpactSurface::Wood:
            ps->startColor = {0.55f, 0.4f, 0.25f, 1.0f};
            ps->additive = false;
            break;
        case ImpactSurface::Soft:
            ps->startColor = {0.7f, 0.62f, 0.45f, 0.8f};
            ps->additive = false;
            // Sand kicks up sand, not grey dust.
            for (ParticleSystem* puff : fx->GetComponentsInChildren<ParticleSystem>())
            {
                // The search can return the root's own system as well, which already has its
                // colour from above.
                if (puff != ps)
                {
                    puff->startColor = {0.78f, 0.66f, 0.45f, 0.8f};
                    puff->endColor = {0.78f, 0.66f, 0.45f, 0.0f};
                }
            }
            break;
        case ImpactSurface::Metal:
        // Metal and plain hard surfaces keep the colours of the template or burst.
        case ImpactSurface::Hard:
            break;
        }
    }
    AudioSource::PlayClipAtPoint(AudioClips::Get(clips::kBulletImpact), point, impactVolume);
    // A mark is not attached to what was hit, so on a body that walks off it would be left hanging
    // in the air.
    if (surface != ImpactSurface::Flesh)
    {
        LeaveDecal(point, normal, surface);
    }
    return fx;
}

void ImpactEffects::LeaveDecal(const Vector3& point, const Vector3& normal, ImpactSurface surface)
{
    // Drops expired marks from the front, then destroys the oldest live ones until there is room
    // for one more: with a cap of 3 and 3 live marks, one goes and the new one makes 3 again. A
    // cap of 0 or less empties the whole queue, and the check after the loop then adds nothing.
    while (!decals_.empty() && (!decals_.front() || static_cast<int>(decals_.size()) >= maxDecals))
    {
        if (GameObject* old = decals_.front().Get())
        {
            Destroy(old);
        }
        decals_.pop_front();
    }
    if (maxDecals <= 0)
    {
        return;
    }
    // A flat dark mark just off the surface; sand takes a paler scuff than stone or metal.
    GameObject* hole = GameObject::Create("Bullet Hole");
    hole->layer = layers::kIgnoreRaycast;
    // The random spin is the right-hand factor, so it turns the mark about its own up before the
    // tilt onto the surface; swapped, it would swing the mark off any surface that is not level.
    // The small offset keeps the two flat faces from flickering through each other.
    hole->transform().SetPositionAndRotation(point + Normalized(normal) * 0.008f,
                                             FacingUp(normal) *
                                                 Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f));
    auto* mesh = hole->AddComponent<MeshRenderer>();
    mesh->mesh = MeshKind::Plane;
    mesh->material = MaterialKind::Plain;
    mesh->castShadows = false;
    const float size = decalSize * Random::Range(0.8f, 1.2f);
    mesh->size = {size, 1.0f, size};
    mesh->color =
        surface == ImpactSurface::Soft ? Color(0.3f, 0.24f, 0.16f, 0.7f) : Color(0.06f, 0.05f, 0.05f, 0.85f);
    // When this timer removes the mark its queue entry stays behind empty, and a later LeaveDecal
    // clears it.
    Destroy(hole, decalSeconds);
    decals_.emplace_back(hole);
}

GameObject* ImpactEffects::Smoke(const Vector3& position)
{
    GameObject* fx = Spawn(smokeEffect, position, IdentityRotation());
    if (fx == nullptr)
    {
        fx = PlainBurst("Smoke", position, IdentityRotation(), {0.35f, 0.35f, 0.35f, 0.6f}, 20, 1.5f, 0.0f);
        if (auto* ps = fx->GetComponent<ParticleSystem>())
        {
            ps->additive = false;
            ps->startLifetimeMin = 1.5f;
            ps->startLifetimeMax = 3.0f;
        }
        if (auto* life = fx->GetComponent<EffectLifetime>())
        {
            // Puffs live up to 3 s after a 0.1 s burst, so PlainBurst's lifetime of 1 s would cut
            // them off.
            life->lifetimeSeconds = 3.5f;
        }
    }
    return fx;
}

// The layer is tested before the material, so anything on the NPC damage or player layer counts as
// flesh whatever it is made of. Only the object itself is examined, not its parents or children;
// without a renderer it counts as hard.
ImpactSurface ImpactEffects::SurfaceOf(const GameObject& object)
{
    if (object.layer == layers::kNpcDamage || object.layer == layers::kPlayer)
    {
        return ImpactSurface::Flesh;
    }
    const MeshRenderer* mr = object.GetComponent<MeshRenderer>();
    if (mr == nullptr)
    {
        return ImpactSurface::Hard;
    }
    switch (mr->material)
    {
    case MaterialKind::Metal:
        return ImpactSurface::Metal;
    case MaterialKind::Wood:
        return ImpactSurface::Wood;
    case MaterialKind::Sand:
    case MaterialKind::Cloth:
    case MaterialKind::Camouflage:
        return ImpactSurface::Soft;
    case MaterialKind::Skin:
        return ImpactSurface::Flesh;
    default:
        return ImpactSurface::Hard;
    }
}

// Prefers the component the player's vitals point to, reached through the main camera's rig. If
// any link of that chain is absent it takes whichever one the scene search finds, so the result
// can be nullptr when there is none.
ImpactEffects* ImpactEffects::Find()
{
    if (CameraRig* rig = CameraRig::Main())
    {
        if (GameObject* player = rig->playerObj.Get())
        {
            if (auto* vitals = player->GetComponent<PlayerVitals>();
                vitals != nullptr && vitals->effectsComponent)
            {
                return vitals->effectsComponent.Get();
            }
        }
    }
    return FindObjectOfType<ImpactEffects>();
}

} // namespace mordane

/*
 * Builds four visual effects as small object trees, each with particle systems and one point light
 * on the root. The explosion, bullet impact and smoke are one-shot effects: their root carries an
 * EffectLifetime with one time for the object and a shorter one for its light. The muzzle flash is
 * reused instead, so it has no lifetime and starts with its particles and light switched off.
 * Where an effect needs two kinds of particle, the second system sits on a child object, because
 * each system has a single set of colours, speeds and sizes. Registration ties each builder to its
 * resource path.
 */
#include "content/templates/effect_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/light.h"
#include "engine/graphics/particle_system.h"
#include "kits/fps/effect_lifetime.h"
#include "kits/fps/impact_effects.h"

#include <algorithm>

namespace mordane
{
namespace
{
constexpr Color kFireColor{1.0f, 0.62f, 0.18f, 1.0f};
// Alpha is 0, so the fire fades out completely as it darkens.
constexpr Color kEmberColor{0.35f, 0.12f, 0.04f, 0.0f};
constexpr Color kSparkColor{1.0f, 0.9f, 0.55f, 1.0f};
constexpr Color kSmokeColor{0.32f, 0.31f, 0.30f, 0.65f};

// Returns the light so that a caller can change it further; the muzzle flash uses this to switch
// it off.
Light* AddFlash(GameObject& o, const Color& color, float intensity, float range)
{
    auto* light = o.AddComponent<Light>();
    light->type = LightType::Point;
    light->color = color;
    light->intensity = intensity;
    light->range = range;
    return light;
}

// The first time is for the whole object, the second for its light, which should go dark well
// before the last particles do.
EffectLifetime* AddLifetime(GameObject& o, float lifetimeSeconds, float lightSeconds)
{
    auto* life = o.AddComponent<EffectLifetime>();
    life->lifetimeSeconds = lifetimeSeconds;
    life->lightSeconds = lightSeconds;
    return life;
}
} // namespace

GameObject* BuildExplosionEffect()
{
    GameObject* root = GameObject::Create("Explosion");
    auto* fire = root->AddComponent<ParticleSystem>();
    fire->duration = 0.25f;
    fire->burstCount = 70;
    // Adds to the burst: 120 a second over 0.25 seconds is about 30 more particles on top of the
    // 70.
    fire->rateOverTime = 120.0f;
    fire->startLifetimeMin = 0.35f;
    fire->startLifetimeMax = 0.9f;
    fire->startSpeedMin = 2.5f;
    fire->startSpeedMax = 9.0f;
    fire->startSizeMin = 0.6f;
    fire->startSizeMax = 1.6f;
    fire->endSizeFactor = 2.2f;
    fire->startColor = kFireColor;
    fire->endColor = kEmberColor;
    fire->drag = 2.5f;
    fire->emitRadius = 0.6f;
    AddFlash(*root, kFireColor, 8.0f, 14.0f);
    // The longest-lived particles are the sparks, at most 0.1 + 1.3 = 1.4 seconds, so 4 seconds
    // cuts nothing short.
    AddLifetime(*root, 4.0f, 0.45f);

    // A child of the root, so the sparks move and are removed together with the fireball.
    GameObject* sparks = GameObject::Create("Sparks", &root->transform());
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->duration = 0.1f;
    ps->burstCount = 40;
    ps->startLifetimeMin = 0.5f;
    ps->startLifetimeMax = 1.3f;
    ps->startSpeedMin = 6.0f;
    ps->startSpeedMax = 16.0f;
    ps->startSizeMin = 0.04f;
    ps->startSizeMax = 0.1f;
    ps->endSizeFactor = 0.5f;
    ps->startColor = kSparkColor;
    ps->endColor = {1.0f, 0.4f, 0.1f, 0.0f};
    // Positive gravity pulls the sparks down; the smoke uses a negative value to rise.
    ps->gravity = 9.8f;
    return root;
}

GameObject* BuildMuzzleFlashEffect(float size)
{
    GameObject* root = GameObject::Create("Muzzle Flash");
    // Particles leave along the object's up; turn it to face down the barrel (+Z).
    root->transform().SetLocalRotation(Euler(90.0f, 0.0f, 0.0f));
    auto* ps = root->AddComponent<ParticleSystem>();
    // The effect waits on the weapon, so nothing may play when it is created. The core below is a
    // system of its own and needs the same setting.
    ps->playOnAwake = false;
    ps->duration = 0.03f;
    ps->burstCount = 14;
    ps->startLifetimeMin = 0.04f;
    ps->startLifetimeMax = 0.08f;
    // Speeds, sizes and the emitting radius grow with `size`, while lifetimes and counts stay
    // fixed. At size 1 the fastest particle covers 3.5 * 0.08 = 0.28 metres, at size 2 twice that.
    ps->startSpeedMin = 1.0f * size;
    ps->startSpeedMax = 3.5f * size;
    ps->startSizeMin = 0.1f * size;
    ps->startSizeMax = 0.26f * size;
    ps->endSizeFactor = 0.5f;
    ps->startColor = {1.0f, 0.9f, 0.55f, 1.0f};
    ps->endColor = {1.0f, 0.5f, 0.1f, 0.0f};
    ps->spread = 18.0f;
    ps->emitRadius = 0.015f * size;
    // The bright core at the muzzle itself, so even a short flame reads as a shot.
    GameObject* core = GameObject::Create("Core", &root->transform());
    auto* burst = core->AddComponent<ParticleSystem>();
    burst->playOnAwake = false;
    burst->duration = 0.02f;
    burst->burstCount = 3;
    burst->startLifetimeMin = 0.035f;
    burst->startLifetimeMax = 0.05f;
    burst->startSpeedMin = 0.0f;
    // Hardly any speed: at most 0.3 * 0.05 = 0.015 metres of travel, which keeps the core at the
    // muzzle.
    burst->startSpeedMax = 0.3f;
    burst->startSizeMin = 0.22f * size;
    burst->startSizeMax = 0.32f * size;
    burst->endSizeFactor = 0.6f;
    burst->startColor = {1.0f, 0.95f, 0.75f, 1.0f};
    burst->endColor = {1.0f, 0.6f, 0.2f, 0.0f};
    // The range grows with large flames but never drops below 5: size 0.5 still gives 5, size 1.5
    // gives 7.5.
    Light* light = AddFlash(*root, {1.0f, 0.8f, 0.45f, 1.0f}, 3.0f, 5.0f * std::max(1.0f, size));
    light->SetEnabled(false);
    return root;
}

GameObject* BuildBulletImpactEffect()
{
    GameObject* root = GameObject::Create("Bullet Impact");
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->duration = 0.05f;
    ps->burstCount = 10;
    ps->startLifetimeMin = 0.15f;
    ps->startLifetimeMax = 0.45f;
    ps->startSpeedMin = 1.0f;
    ps->startSpeedMax = 4.5f;
    ps->startSizeMin = 0.04f;
    ps->startSizeMax = 0.11f;
    ps->endSizeFactor = 0.6f;
    ps->startColor = kSparkColor;
    ps->endColor = {0.6f, 0.55f, 0.5f, 0.0f};
    ps->gravity = 6.0f;
    ps->spread = 35.0f;
    ps->emitRadius = 0.01f;
    AddFlash(*root, kSparkColor, 0.8f, 1.5f);
    AddLifetime(*root, 1.0f, 0.06f);

    // The dust needs its own system because it is slower, larger and not additive, unlike the
    // sparks.
    GameObject* dust = GameObject::Create("Dust", &root->transform());
    auto* puff = dust->AddComponent<ParticleSystem>();
    puff->duration = 0.05f;
    puff->burstCount = 7;
    puff->startLifetimeMin = 0.5f;
    puff->startLifetimeMax = 1.1f;
    puff->startSpeedMin = 0.3f;
    puff->startSpeedMax = 1.2f;
    puff->startSizeMin = 0.2f;
    puff->startSizeMax = 0.38f;
    puff->endSizeFactor = 3.0f;
    puff->startColor = {0.62f, 0.58f, 0.5f, 0.75f};
    puff->endColor = {0.6f, 0.58f, 0.52f, 0.0f};
    puff->spread = 45.0f;
    // Blended normally, since additive dust would brighten what is behind it and look like light.
    puff->additive = false;
    return root;
}

GameObject* BuildSmokeEffect()
{
    GameObject* root = GameObject::Create("Smoke");
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->duration = 1.5f;
    ps->burstCount = 12;
    // 12 at once and 18 a second for 1.5 seconds make about 39 puffs in all.
    ps->rateOverTime = 18.0f;
    ps->startLifetimeMin = 2.0f;
    ps->startLifetimeMax = 4.0f;
    ps->startSpeedMin = 0.4f;
    ps->startSpeedMax = 1.4f;
    ps->startSizeMin = 0.8f;
    ps->startSizeMax = 1.6f;
    ps->endSizeFactor = 3.0f;
    ps->startColor = kSmokeColor;
    ps->endColor = {0.45f, 0.45f, 0.45f, 0.0f};
    ps->gravity = -0.6f; // rises
    ps->drag = 0.4f;
    ps->spread = 40.0f;
    ps->emitRadius = 0.8f;
    ps->additive = false;
    // The embers under the smoke glow for a moment.
    AddFlash(*root, {1.0f, 0.45f, 0.15f, 1.0f}, 1.5f, 6.0f);
    // The last puff can start at 1.5 seconds and live for 4, ending at 5.5, just inside the 6.
    // Raise this if either of those grows.
    AddLifetime(*root, 6.0f, 1.5f);
    return root;
}

void RegisterEffectTemplates()
{
    Resources::Register(kExplosionEffectPath, BuildExplosionEffect);
    // A default argument is not part of a function's type, so a lambda supplies it. The registered
    // flash is thus always size 1; other sizes need a direct call to the builder.
    Resources::Register(kMuzzleFlashEffectPath, [] { return BuildMuzzleFlashEffect(); });
    Resources::Register(kBulletImpactEffectPath, BuildBulletImpactEffect);
    Resources::Register(kSmokeEffectPath, BuildSmokeEffect);
}

} // namespace mordane

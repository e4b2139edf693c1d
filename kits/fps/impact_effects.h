#pragma once
// The effect spawner the player carries (PlayerVitals::effectsComponent): explosions and bullet
// impacts. Each effect is a template looked up by path when it plays, so content can restyle them;
// when no template is registered under the path a plain built-in effect stands in.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <deque>
#include <string>

namespace mordane
{

class GameObject;

enum class ImpactSurface
{
    Hard, // concrete, brick, stone
    Metal,
    Wood,
    Soft, // sand, cloth, earth
    Flesh,
};

inline constexpr const char* kExplosionEffectPath = "Effects/Explosion";
inline constexpr const char* kMuzzleFlashEffectPath = "Effects/MuzzleFlash";
inline constexpr const char* kBulletImpactEffectPath = "Effects/BulletImpact";
inline constexpr const char* kSmokeEffectPath = "Effects/Smoke";

class ImpactEffects : public Component
{
  public:
    std::string explosionEffect = kExplosionEffectPath;
    std::string bulletImpactEffect = kBulletImpactEffectPath;
    std::string smokeEffect = kSmokeEffectPath;
    // Camera shake at the blast centre, fading to nothing at `shakeRadius` metres.
    float explosionShake = 0.35f;
    float shakeRadius = 30.0f;
    float explosionVolume = 1.0f;
    float impactVolume = 0.35f;
    // Bullet holes left on walls and floors: how long each stays, and how many at most (the
    // oldest goes first).
    float decalSeconds = 12.0f;
    int maxDecals = 48;
    float decalSize = 0.11f;

    // Particles, flash light, sound and camera shake at `position`. Returns the effect object.
    GameObject* BigExplosion(const Vector3& position);
    // Sparks or dust where a shot landed, facing out along `normal`, and the hit sound.
    GameObject* BulletImpact(const Vector3& point, const Vector3& normal, ImpactSurface surface);
    GameObject* Smoke(const Vector3& position);

    // The surface a hit on `object` sounds and looks like (from its layer and material).
    static ImpactSurface SurfaceOf(const GameObject& object);
    // The player's spawner when there is one, else any in the scene; nullptr when none.
    static ImpactEffects* Find();

    int decalCount() const { return static_cast<int>(decals_.size()); }

  private:
    void LeaveDecal(const Vector3& point, const Vector3& normal, ImpactSurface surface);

    std::deque<Handle<GameObject>> decals_;
};

} // namespace mordane

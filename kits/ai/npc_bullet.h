#pragma once
// An enemy's bullet: a small glowing slug flown forward each frame, with a ray cast over the
// whole step so it never passes through anything however fast it goes. It skips its shooter's
// own colliders and anything carrying the friendly tag (no friendly fire). Hitting the player
// (PlayerVitals on the hit object or a parent) goes through AiHooks::Get().bulletHitPlayer, or applies
// the damage itself when the game registered no handler; hitting anything else shows an impact.
// Either way the bullet stops there.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_layers.h"
#include "kits/ai/ai_names.h"

#include <string>

namespace mordane
{

class GameObject;
class Transform;
struct RaycastHit;

class NpcBullet : public Component
{
  public:
    static constexpr float kDefaultSpeed = 80.0f; // metres a second
    static constexpr float kDefaultRangeMetres = 150.0f;
    static constexpr Vector3 kTracerSize{0.035f, 0.035f, 0.45f};
    // A tracer this close to the eye would fill the screen as a bright bar: it is not drawn
    // there, and fades in over the next few metres.
    static constexpr float kHiddenNearEyeMetres = 2.5f;
    static constexpr float kFadeInMetres = 4.0f;

    float damage = 6.0f;
    float speed = kDefaultSpeed;
    float maxDistance = kDefaultRangeMetres;
    std::string friendlyTag = ai::kEnemyTag;
    LayerMask hitMask = ai::kBulletLayers;
    // The enemy that fired it: its colliders never stop the bullet, and the player's damage
    // names it as the attacker.
    Handle<Transform> shooter;

    // A bullet object at `position` flying along `direction`.
    static NpcBullet* Spawn(const Vector3& position, const Vector3& direction, float damage,
                            Transform* shooter, const std::string& friendlyTag = ai::kEnemyTag,
                            float speed = kDefaultSpeed);

    void Update() override;
    void LateUpdate() override;

    float travelled() const { return travelled_; }
    bool spent() const { return spent_; }

  private:
    // True when the bullet flies on through what the ray met.
    bool PassesThrough(const RaycastHit& hit) const;
    void Hit(const RaycastHit& hit, const Vector3& direction);

    float travelled_ = 0.0f;
    bool spent_ = false;
};

} // namespace mordane

#pragma once
// A grenade in flight: a small rigid ball that bounces (with a clink) and sets off its
// KitExplosive when the fuse runs out. Also makes the instant burst of a launcher round.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace mordane
{

class GameObject;
class Transform;
struct Collision;

class ThrownGrenade : public Component
{
  public:
    float fuseSeconds = 2.5f;    // game time from the throw
    float bounciness = 0.45f;    // share of the speed into a surface it comes back off with
    float scrapeLoss = 0.25f;    // share of the speed along the surface a bounce takes
    float minBounceSpeed = 1.5f; // slower touches neither bounce nor clink
    float bounceSoundGapSeconds = 0.15f;

    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    float fuseLeft() const { return fuseSeconds - age_; }

    // A live grenade at `position` flying at `velocity`, its blast `damage` at the centre over
    // `radius`. The thrower is the attacker its victims hear of.
    static GameObject* Spawn(const Vector3& position, const Vector3& velocity, float fuseSeconds,
                             float damage, float radius, Transform* thrower);
    // A blast at `position` at once (the next frame), as a launcher round bursts where it lands.
    static GameObject* Burst(const Vector3& position, float damage, float radius, Transform* thrower);

    static constexpr float kRadiusMetres = 0.08f;
    static constexpr float kMassKg = 0.4f;

  private:
    float age_ = 0.0f;
    float nextBounceSound_ = 0.0f;
};

} // namespace mordane

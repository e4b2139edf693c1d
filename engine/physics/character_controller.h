#pragma once
// The player's capsule: moved only by Move(), which slides along walls, climbs steps up to
// stepOffset, walks slopes up to slopeLimit and never passes through a collider. It is a
// collider too: it sets off triggers and is hit by ray casts, but belongs to no rigid body.
// Height and radius scale with the object (radius by the wider of X and Z).
#include "engine/physics/character_motor.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_flags.h"

#include <memory>

namespace mordane
{

class CharacterController final : public Collider
{
  public:
    CharacterController();
    ~CharacterController() override;

    // Moves by `motion` (world units, this frame); Time::deltaTime turns the distance covered into
    // velocity(). Does nothing while disabled.
    CollisionFlags Move(const Vector3& motion);
    // Turns to `rotation` (world), then moves as Move does: one change of the transform for both.
    CollisionFlags MoveTurned(const Vector3& motion, const Quaternion& rotation);

    bool isGrounded() const;
    Vector3 velocity() const;
    CollisionFlags collisionFlags() const;

    float height() const { return height_; }
    void SetHeight(float height);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float stepOffset);
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float skinWidth);

  protected:
    ShapeDesc BuildShape(const Vector3& lossyScale) const override;
    void CreateInWorld() override;
    void SetInWorld(bool inWorld) override;
    void DestroyInWorld() override;
    void Sync(bool force) override;

  private:
    void ApplyShape();

    float height_ = 2.0f;
    float radius_ = 0.5f;
    Vector3 center_{0.0f};
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.08f;
    Vector3 syncedScale_{1.0f};
    std::unique_ptr<CharacterMotor> motor_;
};

} // namespace mordane

#pragma once
// A walking capsule: collide-and-slide on swept capsules, so no move ever jumps through a
// collider however fast. It climbs steps up to stepOffset, walks slopes up to slopeLimit and
// slides off steeper ones, and keeps to the floor when walking down steps and slopes. Its
// capsule sits in the world as a kinematic collider: it sets off triggers, blocks rigid bodies
// and is hit by ray casts. The capsule stays upright whatever the owner's rotation.
//
// The swept shape is the capsule grown by skinWidth, so the capsule itself rests skinWidth
// away from what it stands on or leans against.
#include "engine/core/math.h"
#include "engine/physics/collision_flags.h"
#include "engine/physics/physics_world.h"

#include <limits>

namespace mordane
{

struct CharacterMotorSettings
{
    float height = 2.0f; // end to end, never less than 2 x radius
    float radius = 0.5f;
    Vector3 center{0.0f};     // capsule centre from the owner's origin, owner axes
    float stepOffset = 0.3f;  // highest step it walks up
    float slopeLimit = 45.0f; // degrees: steepest ground it stands on
    float skinWidth = 0.08f;
    int layer = layers::kDefault;
    void* userData = nullptr; // handed to its collider
};

class CharacterMotor
{
  public:
    CharacterMotor(PhysicsWorld& world, const CharacterMotorSettings& settings, const Vector3& position,
                   const Quaternion& rotation = IdentityRotation());
    ~CharacterMotor();
    CharacterMotor(const CharacterMotor&) = delete;
    CharacterMotor& operator=(const CharacterMotor&) = delete;

    // Moves by `motion` (world units) as far as the world lets it; `deltaSeconds` only turns the
    // distance actually travelled into velocity(). A disabled motor does not move.
    CollisionFlags Move(const Vector3& motion, float deltaSeconds);
    // Puts it elsewhere at once, without sweeping (its owner was moved by hand).
    void Teleport(const Vector3& position, const Quaternion& rotation);

    const Vector3& position() const { return position_; }
    const Quaternion& rotation() const { return rotation_; }
    bool isGrounded() const { return grounded_; }
    // Distance really travelled by the last Move, per second.
    const Vector3& velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The ground under it after the last Move (up when airborne).
    const Vector3& groundNormal() const { return groundNormal_; }
    const CharacterMotorSettings& settings() const { return settings_; }
    ColliderId collider() const { return collider_; }

    // Shape changes take effect at once (crouching); a grown capsule is pushed out of what it
    // overlaps at the next Move.
    void SetHeight(float height);
    void SetRadius(float radius);
    void SetCenter(const Vector3& center);
    void SetStepOffset(float stepOffset) { settings_.stepOffset = std::max(0.0f, stepOffset); }
    void SetSlopeLimit(float degrees) { settings_.slopeLimit = Clamp(degrees, 0.0f, 180.0f); }
    void SetSkinWidth(float skinWidth) { settings_.skinWidth = std::max(0.0f, skinWidth); }
    void SetLayer(int layer);
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }

  private:
    float Radius() const;
    float CylinderHeight() const;
    Vector3 CentreOffset() const { return rotation_ * settings_.center; }
    Vector3 CentreAt(const Vector3& foot) const { return foot + CentreOffset(); }
    QueryFilter Filter() const;
    std::optional<RayHit> Cast(const Vector3& delta) const;
    Vector3 SurfaceNormal(const RayHit& hit) const;
    // Whether the obstacle, met side on, is met the same way by the capsule lifted by a step.
    bool LiftMeetsTheSame(ColliderId obstacle) const;
    void Recover();
    int Pieces(const Vector3& motion) const;
    Bounds MoveRegion(const Vector3& motion) const;
    CollisionFlags MovePieces(const Vector3& motion, int pieces);
    CollisionFlags MoveOnce(const Vector3& motion, bool allowStep);
    CollisionFlags Slide(const Vector3& delta, bool horizontalOnly);
    void UpdateCollider();

    PhysicsWorld& world_;
    CharacterMotorSettings settings_;
    ColliderId collider_;
    Vector3 position_{0.0f};
    Quaternion rotation_ = IdentityRotation();
    Vector3 velocity_{0.0f};
    Vector3 groundNormal_ = vec3::up;
    CollisionFlags flags_ = CollisionFlags::None;
    bool grounded_ = false;
    bool enabled_ = true;
    // Where the last full move left it, and how many resting moves it has skipped since.
    Vector3 restPosition_{std::numeric_limits<float>::quiet_NaN()};
    int restingMoves_ = 0;
    // Set while walking a piece when something met could be stepped onto or over.
    bool stepMayHelp_ = false;
};

} // namespace mordane

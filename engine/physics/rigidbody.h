#pragma once
// A body the physics moves: it takes the colliders on its object and on its children (those with
// no nearer Rigidbody) as its shape. A dynamic body writes its pose to the transform after each
// step; moving the transform by hand teleports it. A kinematic body follows its transform (or
// MovePosition) and pushes dynamic ones out of the way. Forces reach it only while it is enabled.
#include "engine/core/component.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/physics_world.h"

#include <cstdint>

namespace mordane
{

class PhysicsSystem;

class Rigidbody final : public Component
{
  public:
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    // Where the physics has it (the transform catches up after each step).
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`, full at the centre and nothing from
    // `explosionRadius` on (measured to the nearest point of its colliders); a positive
    // `upwardsModifier` lowers the apparent centre by that much so the push lifts.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    // Moves it there during the next step (a kinematic body sweeps what it meets aside).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    BodyId physicsId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsSystem;
    friend class Collider;

    PhysicsWorld* World() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Vector3 velocity_{0.0f}; // handed over when the body is made
    Vector3 angularVelocity_{0.0f};

    PhysicsSystem* system_ = nullptr;
    BodyId id_;
    std::uint64_t syncedStamp_ = 0;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool writePending_ = false;
    Vector3 movePosition_{0.0f};
    Quaternion moveRotation_ = IdentityRotation();
    int registryIndex_ = -1;
};

} // namespace mordane

/*
 * Keeps a component's physics settings in its own fields and mirrors them into a PhysicsWorld body
 * while one exists. Setters store the value first and then forward it, so changes made without a
 * body take effect when OnEnable builds one from the fields. Velocity and pose getters prefer the
 * live body and otherwise fall back to the stored velocities or the transform. OnDisable copies
 * the velocities back, closing the loop for the next enable.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_system.h"

namespace mordane
{

// Null until OnEnable has set system_ and id_ holds a nonzero generation; callers treat null as
// "no body" and skip the forwarding.
PhysicsWorld* Rigidbody::World() const
{
    return system_ != nullptr && id_ ? &system_->world() : nullptr;
}

void Rigidbody::SetMass(float mass)
{
    mass_ = mass;
    if (PhysicsWorld* w = World())
    {
        w->SetBodyMass(id_, mass);
    }
}

void Rigidbody::SetDrag(float drag)
{
    drag_ = drag;
    if (PhysicsWorld* w = World())
    {
        // The world takes both drags in one call, so the unchanged one is sent along: SetDrag(2)
        // with the default angular drag sends (2, 0.05).
        w->SetBodyDrag(id_, drag_, angularDrag_);
    }
}

void Rigidbody::SetAngularDrag(float angularDrag)
{
    angularDrag_ = angularDrag;
    if (PhysicsWorld* w = World())
    {
        w->SetBodyDrag(id_, drag_, angularDrag_);
    }
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    useGravity_ = useGravity;
    if (PhysicsWorld* w = World())
    {
        w->SetBodyUseGravity(id_, useGravity);
    }
}

void Rigidbody::SetIsKinematic(bool isKinematic)
{
    isKinematic_ = isKinematic;
    if (PhysicsWorld* w = World())
    {
        w->SetBodyKinematic(id_, isKinematic);
    }
}

Vector3 Rigidbody::velocity() const
{
    // The live value wins because velocity_ isn't updated as the simulation changes the body's
    // speed.
    const PhysicsWorld* w = World();
    return w != nullptr ? w->BodyVelocity(id_) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity)
{
    velocity_ = velocity;
    if (PhysicsWorld* w = World())
    {
        w->SetBodyVelocity(id_, velocity);
    }
}

Vector3 Rigidbody::angularVelocity() const
{
    const PhysicsWorld* w = World();
    return w != nullptr ? w->BodyAngularVelocity(id_) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity)
{
    angularVelocity_ = angularVelocity;
    if (PhysicsWorld* w = World())
    {
        w->SetBodyAngularVelocity(id_, angularVelocity);
    }
}

Vector3 Rigidbody::position() const
{
    const PhysicsWorld* w = World();
    return w != nullptr ? w->BodyPosition(id_) : transform().position();
}

Quaternion Rigidbody::rotation() const
{
    const PhysicsWorld* w = World();
    return w != nullptr ? w->BodyRotation(id_) : transform().rotation();
}

// Without a body the force is dropped, not stored for later; the other force methods act the same
// way.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    if (PhysicsWorld* w = World())
    {
        w->AddForce(id_, force, mode);
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode)
{
    if (PhysicsWorld* w = World())
    {
        w->AddForceAtPosition(id_, force, position, mode);
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    if (PhysicsWorld* w = World())
    {
        w->AddTorque(id_, torque, mode);
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode)
{
    if (PhysicsWorld* w = World())
    {
        w->AddExplosionForce(id_, explosionForce, explosionPosition, explosionRadius, upwardsModifier, mode);
    }
}

// Only records the target, even with no body; position() doesn't change here, and a second call
// replaces an earlier target.
void Rigidbody::MovePosition(const Vector3& position)
{
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation)
{
    moveRotation_ = rotation;
    hasMoveRotation_ = true;
}

bool Rigidbody::IsSleeping() const
{
    const PhysicsWorld* w = World();
    // Without a body this is false, so false doesn't prove that a body is awake.
    return w != nullptr && w->BodyIsSleeping(id_);
}

void Rigidbody::WakeUp()
{
    if (PhysicsWorld* w = World())
    {
        w->WakeBody(id_);
    }
}

void Rigidbody::Sleep()
{
    if (PhysicsWorld* w = World())
    {
        w->SleepBody(id_);
    }
}

void Rigidbody::OnEnable()
{
    system_ = &PhysicsSystem::Get();
    const Transform& t = transform();
    BodyDesc desc;
    desc.mass = mass_;
    desc.isKinematic = isKinematic_;
    desc.useGravity = useGravity_;
    desc.drag = drag_;
    desc.angularDrag = angularDrag_;
    desc.position = t.position();
    desc.rotation = t.rotation();
    desc.velocity = velocity_;
    desc.angularVelocity = angularVelocity_;
    // The body carries a raw pointer back to this component, so the component must outlive that
    // use.
    desc.userData = this;
    id_ = system_->world().CreateBody(desc);
    // Remembers which transform state the new body's pose was taken from.
    syncedStamp_ = t.changeStamp();
    system_->Register(this);
}

void Rigidbody::OnDisable()
{
    if (system_ == nullptr || !id_)
    {
        return;
    }
    // What it was moving at comes back if it is enabled again.
    velocity_ = system_->world().BodyVelocity(id_);
    angularVelocity_ = system_->world().BodyAngularVelocity(id_);
    // Comes after the velocity reads, which need id_ to still name the body.
    system_->Unregister(this);
}

} // namespace mordane

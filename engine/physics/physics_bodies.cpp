// The rigid bodies of PhysicsWorld.
#include "engine/physics/physics_world_impl.h"

#include <algorithm>

namespace mordane
{
namespace
{

// Creates, changes, reads and removes the world's rigid bodies. Each lives in a slot as a BodyRec
// that pairs the engine's own settings with a Bullet body and its compound shape. Functions that
// take an id resolve it through Find first; when that fails, setters do nothing and getters return
// zero, identity, false, null or an empty list. Settings go into the record before UpdateBodyMass
// is handed it, and a body must be in the world before its box in the broadphase can be refreshed.
// The mass floor here matters because Bullet treats a mass of zero as a static body.
constexpr float kMinMass = 1.0e-7f;
// Bullet's own defaults (0.8 m/s) put slowly rolling props to sleep; these keep them going.
constexpr float kSleepLinear = 0.2f;
constexpr float kSleepAngular = 0.2f;

} // namespace

// ---- bodies ----

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc)
{
    Impl& m = *impl_;
    const std::uint32_t slot = TakeSlot(m.bodies, m.freeBodies);
    BodyRec& b = m.bodies[slot];
    // The slot may come from the free list and still hold an earlier body's values, so these
    // fields are assigned one by one. The fresh serial tells this body from whatever used the slot
    // before.
    b.alive = true;
    b.serial = m.nextSerial++;
    b.mass = std::max(desc.mass, kMinMass);
    b.kinematic = desc.isKinematic;
    b.useGravity = desc.useGravity;
    b.drag = desc.drag;
    b.angularDrag = desc.angularDrag;
    b.enabled = true;
    b.forced = false;
    b.movedLastStep = false;
    b.pendingForce = b.pendingTorque = b.preStepVelocity = Vector3(0.0f);
    b.layers = 0;
    b.userData = desc.userData;
    b.colliders.clear();
    b.children.clear();
    // Starts without children and without a tree of its own. The Bullet body keeps a plain pointer
    // to this shape, so the shape has to outlive it.
    b.compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound.get(), btVector3(0, 0, 0));
    b.body = std::make_unique<btRigidBody>(info);
    // This pair of indices is the way back from a Bullet object to our record: queries read the
    // kind first, then know which table the slot belongs to.
    b.body->setUserIndex(static_cast<int>(slot));
    b.body->setUserIndex2(kKindBody);
    const btTransform t = ToBt(desc.position, glm::normalize(desc.rotation));
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    m.UpdateBodyMass(b);
    b.body->setLinearVelocity(ToBt(desc.velocity));
    b.body->setAngularVelocity(ToBt(desc.angularVelocity));
    m.AddBodyToWorld(slot);
    return m.BodyIdOf(slot);
}

void PhysicsWorld::DestroyBody(BodyId id)
{
    Impl& m = *impl_;
    BodyRec* b = m.Find(id);
    if (b == nullptr)
    {
        return;
    }
    // Iterates over a copy, so the loop does not depend on what DetachFromBody does to the body's
    // own list.
    const std::vector<ColliderId> attached = b->colliders;
    for (const ColliderId c : attached)
    {
        m.DetachFromBody(c.slot);
    }
    // Looked up again after the detach calls rather than relying on the earlier pointer.
    b = &m.bodies[id.slot];
    m.RemoveBodyFromWorld(id.slot);
    if (b->forced)
    {
        std::erase(m.forcedBodies, id.slot);
    }
    // The body goes before the compound it points to.
    b->body.reset();
    b->compound.reset();
    b->userData = nullptr;
    RetireSlot(*b, id.slot, m.freeBodies);
}

bool PhysicsWorld::IsValid(BodyId id) const
{
    return impl_->Find(id) != nullptr;
}

void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled)
{
    BodyRec* b = impl_->Find(id);
    if (b == nullptr || b->enabled == enabled)
    {
        return;
    }
    b->enabled = enabled;
    if (enabled)
    {
        impl_->AddBodyToWorld(id.slot);
        b->body->activate(true);
    }
    else
    {
        // Pairs are forgotten by serial while the body is still in the world; a slot number could
        // later stand for another collider.
        for (const ColliderId c : b->colliders)
        {
            impl_->ForgetPairs(impl_->colliders[c.slot].serial);
        }
        impl_->RemoveBodyFromWorld(id.slot);
    }
}

void PhysicsWorld::SetBodyPose(BodyId id, const Vector3& position, const Quaternion& rotation)
{
    Impl& m = *impl_;
    BodyRec* b = m.Find(id);
    if (b == nullptr)
    {
        return;
    }
    const btTransform t = ToBt(position, glm::normalize(rotation));
    b->body->setWorldTransform(t);
    if (!b->kinematic)
    {
        // A kinematic body keeps its last pose here: Bullet derives its velocity from the move.
        b->body->setInterpolationWorldTransform(t);
        b->body->activate(true);
    }
    if (b->inWorld)
    {
        m.world->updateSingleAabb(b->body.get());
        // Has to follow updateSingleAabb, because it copies the leaf box that call has just
        // refreshed.
        m.NoteLeafMoved(b->body.get());
    }
    // Solid colliders move with the compound, but attached triggers have transforms of their own
    // and must be brought along here.
    for (const ColliderId c : b->colliders)
    {
        if (m.colliders[c.slot].isTrigger)
        {
            m.UpdateStandaloneTransform(m.colliders[c.slot]);
        }
    }
}

Vector3 PhysicsWorld::BodyPosition(BodyId id) const
{
    const BodyRec* b = impl_->Find(id);
    return b == nullptr ? Vector3(0.0f) : ToGlm(b->body->getWorldTransform().getOrigin());
}

Quaternion PhysicsWorld::BodyRotation(BodyId id) const
{
    const BodyRec* b = impl_->Find(id);
    return b == nullptr ? IdentityRotation() : ToGlm(b->body->getWorldTransform().getRotation());
}

Vector3 PhysicsWorld::BodyVelocity(BodyId id) const
{
    const BodyRec* b = impl_->Find(id);
    return b == nullptr ? Vector3(0.0f) : ToGlm(b->body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(BodyId id, const Vector3& velocity)
{
    if (BodyRec* b = impl_->Find(id))
    {
        b->body->setLinearVelocity(ToBt(velocity));
        // Setting a velocity does not wake a Bullet body, so a sleeping one would stay where it is
        // without this.
        if (!b->kinematic)
        {
            b->body->activate(true);
        }
    }
}

Vector3 PhysicsWorld::BodyAngularVelocity(BodyId id) const
{
    const BodyRec* b = impl_->Find(id);
    return b == nullptr ? Vector3(0.0f) : ToGlm(b->body->getAngularVelocity());
}

void PhysicsWorld::SetBodyAngularVelocity(BodyId id, const Vector3& angularVelocity)
{
    if (BodyRec* b = impl_->Find(id))
    {
        b->body->setAngularVelocity(ToBt(angularVelocity));
        if (!b->kinematic)
        {
            b->body->activate(true);
        }
    }
}

float PhysicsWorld::BodyMass(BodyId id) const
{
    const BodyRec* b = impl_->Find(id);
    return b == nullptr ? 0.0f : b->mass;
}

void PhysicsWorld::SetBodyMass(BodyId id, float mass)
{
    if (BodyRec* b = impl_->Find(id))
    {
        b->mass = std::max(mass, kMinMass);
        impl_->UpdateBodyMass(*b);
    }
}

bool PhysicsWorld::BodyIsKinematic(BodyId id) const
{
    const BodyRec* b = impl_->Find(id);
    return b != nullptr && b->kinematic;
}

void PhysicsWorld::SetBodyKinematic(BodyId id, bool kinematic)
{
    BodyRec* b = impl_->Find(id);
    if (b == nullptr || b->kinematic == kinematic)
    {
        return;
    }
    // Bullet sorts bodies into moving and fixed when they join: leave and join again.
    const bool wasInWorld = b->inWorld;
    impl_->RemoveBodyFromWorld(id.slot);
    b->kinematic = kinematic;
    impl_->UpdateBodyMass(*b);
    if (!kinematic)
    {
        // While kinematic, SetBodyPose left this pose behind on purpose; it is brought level now
        // that the body is simulated.
        b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
        b->body->activate(true);
    }
    // A disabled body stays out; the new kind takes effect when it is enabled.
    if (wasInWorld)
    {
        impl_->AddBodyToWorld(id.slot);
    }
}

bool PhysicsWorld::BodyUsesGravity(BodyId id) const
{
    const BodyRec* b = impl_->Find(id);
    return b != nullptr && b->useGravity;
}

void PhysicsWorld::SetBodyUseGravity(BodyId id, bool useGravity)
{
    BodyRec* b = impl_->Find(id);
    if (b == nullptr || b->useGravity == useGravity)
    {
        return;
    }
    b->useGravity = useGravity;
    impl_->UpdateBodyMass(*b);
    // A sleeping body would otherwise hang in the air after gravity is turned on.
    b->body->activate(true);
}

void PhysicsWorld::SetBodyDrag(BodyId id, float drag, float angularDrag)
{
    if (BodyRec* b = impl_->Find(id))
    {
        b->drag = std::max(0.0f, drag);
        b->angularDrag = std::max(0.0f, angularDrag);
        b->body->setDamping(DampingFromDrag(b->drag), DampingFromDrag(b->angularDrag));
    }
}

bool PhysicsWorld::BodyIsSleeping(BodyId id) const
{
    const BodyRec* b = impl_->Find(id);
    return b != nullptr && !b->kinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeBody(BodyId id)
{
    if (BodyRec* b = impl_->Find(id); b != nullptr && !b->kinematic)
    {
        b->body->activate(true);
    }
}

void PhysicsWorld::SleepBody(BodyId id)
{
    if (BodyRec* b = impl_->Find(id); b != nullptr && !b->kinematic)
    {
        // Clearing both velocities keeps the old motion from resuming on the next wake. The forced
        // state change applies even where Bullet would refuse an ordinary one.
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->forceActivationState(ISLAND_SLEEPING);
    }
}

void* PhysicsWorld::BodyUserData(BodyId id) const
{
    const BodyRec* b = impl_->Find(id);
    return b == nullptr ? nullptr : b->userData;
}

const std::vector<ColliderId>& PhysicsWorld::BodyColliders(BodyId id) const
{
    // Static, so the returned reference stays valid for an id that does not resolve.
    static const std::vector<ColliderId> kNone;
    const BodyRec* b = impl_->Find(id);
    return b == nullptr ? kNone : b->colliders;
}

bool PhysicsWorld::BodyMovedLastStep(BodyId id) const
{
    const BodyRec* b = impl_->Find(id);
    return b != nullptr && b->movedLastStep;
}

} // namespace mordane

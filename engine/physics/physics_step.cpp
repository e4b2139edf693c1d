// Stepping, forces and the contact events of PhysicsWorld.
#include "engine/physics/physics_world_impl.h"

#include <algorithm>

namespace mordane
{
namespace
{

// A trigger counts as entered once the shapes overlap; a collision once they are this close.
constexpr float kTriggerTouch = 0.0f;
constexpr float kCollisionTouch = 0.01f;
// Bullet files level geometry into its fixed tree one box at a time, two ticks after it was made,
// and only improves that tree a little each tick. After a level load the tree is rebuilt whole:
// ray casts through a freshly built level cost a third less.
constexpr int kRebuildAfterStatics = 32;
constexpr int kTicksToSettle = 2;

// The tick callbacks are static and receive just the Bullet world, so the way back to our state is
// its user info. That pointer must be an Impl*, since the cast from void* checks nothing.
PhysicsWorld::Impl& ImplOf(btDynamicsWorld* world)
{
    return *static_cast<PhysicsWorld::Impl*>(world->getWorldUserInfo());
}

// Sorts by key and folds the contact points of one pair together.
void SortAndMerge(std::vector<TrackedPair>& pairs)
{
    // Sorting puts equal pairs side by side for the merge, and ScanContacts relies on the same
    // order when it compares this tick's list with the last one.
    std::sort(pairs.begin(), pairs.end());
    std::size_t out = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i)
    {
        if (out > 0 && pairs[out - 1].SameAs(pairs[i]))
        {
            TrackedPair& into = pairs[out - 1];
            // Points beyond the array's capacity are dropped. The merged pair keeps the relative
            // velocity of its first entry.
            for (int p = 0; p < pairs[i].pointCount && into.pointCount < static_cast<int>(into.points.size());
                 ++p)
            {
                into.points[static_cast<std::size_t>(into.pointCount++)] =
                    pairs[i].points[static_cast<std::size_t>(p)];
            }
            continue;
        }
        // Compacts in place: `out` never runs ahead of `i`, so no unread pair is overwritten.
        pairs[out++] = pairs[i];
    }
    pairs.resize(out);
}

// For trigger pairs the velocity and points are just the pair's initial values, as ScanContacts
// fills in no more than ids and keys for them.
ContactEvent MakeEvent(ContactEventType type, const TrackedPair& p)
{
    ContactEvent e;
    e.type = type;
    e.a = p.a;
    e.b = p.b;
    e.relativeVelocity = p.relativeVelocity;
    e.pointCount = p.pointCount;
    e.points = p.points;
    return e;
}

} // namespace

int PhysicsWorld::Step(float deltaSeconds)
{
    Impl& m = *impl_;
    // Cleared before the early return, so a step with no time does not show old events again. The
    // ticks of one Step() all add to this list, so a pair may appear in it more than once, such as
    // an enter followed by a stay.
    m.events.clear();
    for (BodyRec& b : m.bodies)
    {
        b.movedLastStep = false;
    }
    if (!(deltaSeconds > 0.0f))
    {
        return 0;
    }
    // Bullet saves up time shorter than a fixed step. With half a step per call, the first call
    // runs no tick and returns 0, and the second runs one. A call without ticks leaves the event
    // list empty.
    const int ticks = m.world->stepSimulation(deltaSeconds, kMaxSubSteps, kFixedStep);
    if (ticks > 0)
    {
        // Queries between steps read the broadphase: bring it up to the poses just computed.
        m.world->updateAabbs();
        m.ticksSinceStatic += ticks;
        // Both conditions matter: enough new statics to be worth a full rebuild, and enough ticks
        // for Bullet to have moved them into the fixed tree. Rebuilding sooner would leave them
        // out of it.
        if (m.staticsSinceRebuild >= kRebuildAfterStatics && m.ticksSinceStatic >= kTicksToSettle)
        {
            m.broadphase.optimize();
            m.staticsSinceRebuild = 0;
        }
    }
    return ticks;
}

// Returns the live list, not a copy. The next Step() clears it, so copy what has to last longer.
const std::vector<ContactEvent>& PhysicsWorld::events() const
{
    return impl_->events;
}

// Runs before each fixed tick. The velocity is saved here because the solver is about to change
// it. `movedLastStep` builds up over the ticks, so a body that falls asleep midway through a
// Step() still counts as moved.
void PhysicsWorld::Impl::PreTick(btDynamicsWorld* world, btScalar /*timeStep*/)
{
    Impl& m = ImplOf(world);
    for (BodyRec& b : m.bodies)
    {
        if (b.alive && b.inWorld)
        {
            b.preStepVelocity = ToGlm(b.body->getLinearVelocity());
            b.movedLastStep = b.movedLastStep || (!b.kinematic && b.body->isActive());
        }
    }
    m.ApplyPendingForces();
}

// Runs after each fixed tick, once Bullet has moved the bodies. Scanning here rather than after
// Step() catches contacts that begin and end within one call.
void PhysicsWorld::Impl::PostTick(btDynamicsWorld* world, btScalar /*timeStep*/)
{
    Impl& m = ImplOf(world);
    m.FollowBodies();
    m.ScanContacts();
}

void PhysicsWorld::Impl::ApplyPendingForces()
{
    // Bullet keeps forces until the end of a whole Step(); ours last exactly one tick, so each
    // listed body starts the tick from gravity alone.
    std::size_t out = 0;
    // A pushed body is handled twice. The first tick applies its force and keeps it listed; the
    // next clears what Bullet still holds and, with nothing new pending, drops it. Dropping it at
    // once would let the force act again in later ticks of the same Step().
    for (const std::uint32_t slot : forcedBodies)
    {
        BodyRec& b = bodies[slot];
        if (!b.alive || !b.forced)
        {
            continue;
        }
        btRigidBody& r = *b.body;
        // clearForces also wipes the gravity Bullet added at the start of the step, so it has to
        // be put back before our force goes on top.
        r.clearForces();
        r.applyGravity();
        if (b.pendingForce == Vector3(0.0f) && b.pendingTorque == Vector3(0.0f))
        {
            b.forced = false;
            continue;
        }
        if (!b.kinematic)
        {
            r.applyCentralForce(ToBt(b.pendingForce));
            r.applyTorque(ToBt(b.pendingTorque));
        }
        b.pendingForce = b.pendingTorque = Vector3(0.0f);
        // Kept entries move to the front of the list, and the resize below cuts off the rest.
        forcedBodies[out++] = slot; // cleared again next tick
    }
    forcedBodies.resize(out);
}

void PhysicsWorld::Impl::FollowBodies()
{
    for (const BodyRec& b : bodies)
    {
        // Equal counts mean that all the body's colliders are children, which move along with it.
        // Otherwise some have Bullet objects of their own, and the triggers among them must be
        // moved to the body's new pose for the next tick's collision detection.
        if (!b.alive || !b.inWorld || b.colliders.size() == b.children.size())
        {
            continue;
        }
        for (const ColliderId id : b.colliders)
        {
            ColliderRec& c = colliders[id.slot];
            if (c.isTrigger && c.inWorld)
            {
                UpdateStandaloneTransform(c);
            }
        }
    }
}

void PhysicsWorld::Impl::ScanContacts()
{
    scratchTriggers.clear();
    scratchCollisions.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0)
        {
            continue;
        }
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        const bool trigger = IsTriggerObject(o0) || IsTriggerObject(o1);
        const float touch = trigger ? kTriggerTouch : kCollisionTouch;
        for (int j = 0; j < count; ++j)
        {
            const btManifoldPoint& p = manifold->getContactPoint(j);
            if (p.getDistance() > touch)
            {
                continue;
            }
            const std::uint32_t s0 = ColliderSlotOf(o0, p.m_index0);
            const std::uint32_t s1 = ColliderSlotOf(o1, p.m_index1);
            if (s0 == kNoSlot || s1 == kNoSlot)
            {
                continue;
            }
            const ColliderRec& c0 = colliders[s0];
            const ColliderRec& c1 = colliders[s1];
            // The collider with the lower serial goes first, so a pair gets the same key whichever
            // way round Bullet stores it. Without that, a swap between ticks would look like an
            // exit and a new enter.
            bool swap = c0.serial > c1.serial;
            if (trigger && c0.isTrigger != c1.isTrigger)
            {
                swap = c1.isTrigger; // the trigger goes first
            }
            TrackedPair pair;
            pair.a = IdOf(swap ? s1 : s0);
            pair.b = IdOf(swap ? s0 : s1);
            pair.keyA = swap ? c1.serial : c0.serial;
            pair.keyB = swap ? c0.serial : c1.serial;
            if (trigger)
            {
                scratchTriggers.push_back(pair);
                continue;
            }
            pair.relativeVelocity = ColliderVelocity(pair.a.slot) - ColliderVelocity(pair.b.slot);
            ContactPointInfo& info = pair.points[0];
            info.point = ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 to body 0.
            info.normal = ToGlm(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            info.separation = p.getDistance();
            pair.pointCount = 1;
            scratchCollisions.push_back(pair);
        }
    }
    SortAndMerge(scratchTriggers);
    SortAndMerge(scratchCollisions);

    // Triggers: enter, stay or exit by comparing with the previous tick.
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks two sorted lists side by side. With A and C last tick and B and C now, it reports exit
    // for A, enter for B and stay for C. An exit is built from the old pair, since the new list no
    // longer has it.
    while (i < triggerPairs.size() || j < scratchTriggers.size())
    {
        if (j == scratchTriggers.size() || (i < triggerPairs.size() && triggerPairs[i] < scratchTriggers[j]))
        {
            events.push_back(MakeEvent(ContactEventType::TriggerExit, triggerPairs[i++]));
        }
        else if (i == triggerPairs.size() || scratchTriggers[j] < triggerPairs[i])
        {
            events.push_back(MakeEvent(ContactEventType::TriggerEnter, scratchTriggers[j++]));
        }
        else
        {
            events.push_back(MakeEvent(ContactEventType::TriggerStay, scratchTriggers[j]));
            ++i;
            ++j;
        }
    }
    // The swap makes this tick's list the one to compare with next time, and hands the old storage
    // back for reuse.
    triggerPairs.swap(scratchTriggers);

    // Collisions: only the start of a contact is reported.
    i = 0;
    // `i` never goes back, as both lists are sorted, so a single pass over the old pairs is
    // enough. A pair found there was already touching and is not reported again.
    for (const TrackedPair& pair : scratchCollisions)
    {
        while (i < collisionPairs.size() && collisionPairs[i] < pair)
        {
            ++i;
        }
        if (i == collisionPairs.size() || !collisionPairs[i].SameAs(pair))
        {
            events.push_back(MakeEvent(ContactEventType::CollisionEnter, pair));
        }
    }
    collisionPairs.swap(scratchCollisions);
}

// ---- forces ----

void PhysicsWorld::AddForce(BodyId id, const Vector3& force, ForceMode mode)
{
    BodyRec* b = impl_->Find(id);
    if (b == nullptr || b->kinematic)
    {
        return;
    }
    btRigidBody& r = *b->body;
    // Force and Acceleration wait for the next tick and last for it alone, while Impulse and
    // VelocityChange alter the velocity at once. Waiting forces add up: two calls of 10 push with
    // 20.
    switch (mode)
    {
    case ForceMode::Force:
        b->pendingForce += force;
        break;
    case ForceMode::Acceleration:
        b->pendingForce += force * b->mass;
        break;
    case ForceMode::Impulse:
        r.applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        r.setLinearVelocity(r.getLinearVelocity() + ToBt(force));
        break;
    }
    // The flag keeps a body from being listed again while it is still queued. Impulses leave
    // nothing pending and need no entry.
    if ((mode == ForceMode::Force || mode == ForceMode::Acceleration) && !b->forced)
    {
        b->forced = true;
        impl_->forcedBodies.push_back(id.slot);
    }
    r.activate(true);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, const Vector3& force, const Vector3& position,
                                      ForceMode mode)
{
    BodyRec* b = impl_->Find(id);
    if (b == nullptr || b->kinematic)
    {
        return;
    }
    btRigidBody& r = *b->body;
    // The lever arm runs from the centre of mass, which is where Bullet puts a body's origin. An
    // arm of (1, 0, 0) with a force of (0, 10, 0) gives a torque of (0, 0, 10).
    const Vector3 arm = position - ToGlm(r.getWorldTransform().getOrigin());
    switch (mode)
    {
    case ForceMode::Force:
    case ForceMode::Acceleration:
    {
        const Vector3 f = mode == ForceMode::Force ? force : force * b->mass;
        b->pendingForce += f;
        b->pendingTorque += glm::cross(arm, f);
        if (!b->forced)
        {
            b->forced = true;
            impl_->forcedBodies.push_back(id.slot);
        }
        break;
    }
    case ForceMode::Impulse:
        r.applyImpulse(ToBt(force), ToBt(arm));
        break;
    case ForceMode::VelocityChange:
        // Scaling by mass makes the centre gain exactly `force` as velocity; the spin still
        // depends on the arm and the body's inertia.
        r.applyImpulse(ToBt(force * b->mass), ToBt(arm));
        break;
    }
    r.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, const Vector3& torque, ForceMode mode)
{
    BodyRec* b = impl_->Find(id);
    if (b == nullptr || b->kinematic)
    {
        return;
    }
    btRigidBody& r = *b->body;
    switch (mode)
    {
    case ForceMode::Force:
    case ForceMode::Acceleration:
    {
        Vector3 t = torque;
        if (mode == ForceMode::Acceleration)
        {
            // Inertia is stored per local axis, so the wanted acceleration is turned into body
            // space, scaled there and turned back. For an unrotated body with inertia (2, 4, 2),
            // an acceleration of (0, 3, 0) needs a torque of (0, 12, 0).
            const btVector3 inertia = r.getLocalInertia();
            const btMatrix3x3& basis = r.getWorldTransform().getBasis();
            const btVector3 local = basis.transpose() * ToBt(torque);
            t = ToGlm(basis * (local * inertia));
        }
        b->pendingTorque += t;
        if (!b->forced)
        {
            b->forced = true;
            impl_->forcedBodies.push_back(id.slot);
        }
        break;
    }
    case ForceMode::Impulse:
        r.applyTorqueImpulse(ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        r.setAngularVelocity(r.getAngularVelocity() + ToBt(torque));
        break;
    }
    r.activate(true);
}

void PhysicsWorld::AddExplosionForce(BodyId id, float force, const Vector3& centre, float radius,
                                     float upwardsModifier, ForceMode mode)
{
    Impl& m = *impl_;
    BodyRec* b = m.Find(id);
    if (b == nullptr || b->kinematic)
    {
        return;
    }
    Vector3 nearest = ToGlm(b->body->getWorldTransform().getOrigin());
    float bestDistance2 = glm::length2(nearest - centre);
    // The body's origin is a fallback for a body without children. The first child replaces it
    // even when the origin is nearer to the blast, because the push should act on a shape's
    // surface.
    bool first = true;
    for (const std::uint32_t child : b->children)
    {
        const Vector3 p = ClosestPoint(m.PlaceCollider(child), centre);
        const float d2 = glm::length2(p - centre);
        if (first || d2 < bestDistance2)
        {
            nearest = p;
            bestDistance2 = d2;
            first = false;
        }
    }
    const float distance = std::sqrt(bestDistance2);
    if (radius > 0.0f && distance > radius)
    {
        return;
    }
    // Fades linearly to zero at the radius: with radius 10, distance 4 and force 500, the push is
    // 300. A radius of zero or less means full force at any distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The modifier lowers the blast centre for the direction alone; distance and falloff use the
    // real centre. With a nearest point 3 to the side and a modifier of 4, the direction is 0.6
    // sideways and 0.8 up.
    Vector3 direction = Normalized(nearest - (centre - vec3::up * upwardsModifier));
    // When the nearest point and the lowered centre coincide there is no direction to take, so the
    // body is pushed straight up instead of getting no push.
    if (direction == vec3::zero)
    {
        direction = vec3::up;
    }
    AddForceAtPosition(id, direction * (force * falloff), nearest, mode);
}

} // namespace mordane

/*
 * Keeps the records of colliders and bodies in step with a Bullet dynamics world. The public calls
 * look a record up by id, change it, and let the Impl helpers move, refresh or rebuild the Bullet
 * objects to match. A collider without a body, or a trigger riding on one, has its own collision
 * object in the world, while an enabled solid collider on a body is a child of that body's
 * compound shape. Each Bullet object carries a slot number and a kind in its user indices, which
 * is how the pair filter and the lookups get back to the records. Changes that affect pairing take
 * the object out of the world and put it back, so that its pairs are decided afresh.
 */
#include "engine/physics/physics_world_impl.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace mordane
{
namespace
{

// Floor for half extents and radii, so a shape described with zero size still has some volume.
constexpr float kMinShapeSize = 1.0e-3f;
constexpr float kBoxMargin = 0.04f;
// A body's swept sphere for continuous collision is a little smaller than its thinnest part.
constexpr float kCcdRadiusShare = 0.9f;
// Up to this many rigid bodies, waking those near a moved collider looks at each body rather than
// walking the broadphase trees.
constexpr std::size_t kWakeByTreeBodies = 64;
// Metres of room round a moving collider's box in the broadphase tree.
constexpr float kMovingRoom = 0.2f;

// Our colliders that are not part of a body bring their broadphase boxes up to date themselves,
// whenever they are moved or reshaped (UpdateStandaloneTransform); Bullet need look at bodies only.
class DynamicsWorld final : public btDiscreteDynamicsWorld
{
  public:
    DynamicsWorld(PhysicsWorld::Impl& impl, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), impl_(impl)
    {
    }

    // Sleeping bodies keep the box they have unless the force flag is set. Code that changes a
    // body's bounds outside a step must therefore refresh the box itself, as AttachCollider does.
    void updateAabbs() override
    {
        for (int i = 0; i < m_collisionObjects.size(); ++i)
        {
            btCollisionObject* object = m_collisionObjects[i];
            if (object->getInternalType() == btCollisionObject::CO_RIGID_BODY &&
                (m_forceUpdateAllAabbs || object->isActive()))
            {
                updateSingleAabb(object);
                impl_.NoteLeafMoved(object);
            }
        }
    }

  private:
    PhysicsWorld::Impl& impl_;
};

// Measures half a thickness, from the centre to the surface: a box with half extents 0.5, 0.1 and
// 2 gives 0.1, a sphere or capsule its radius. A capsule's height plays no part.
float ThinnestPart(const ShapeDesc& s)
{
    switch (s.type)
    {
    case ShapeType::Box:
    {
        const Vector3 h = glm::abs(s.halfExtents);
        return std::min({h.x, h.y, h.z});
    }
    case ShapeType::Sphere:
    case ShapeType::Capsule:
        return std::fabs(s.radius);
    }
    return 0.0f;
}

// The collider must be on a body, since only then are its position and rotation relative to the
// body, as a compound child needs them.
btTransform ChildTransform(const ColliderRec& c)
{
    const PlacedShape local = Place(c.shape, c.position, c.rotation);
    return ToBt(local.position, local.rotation);
}

// A layer outside 0-31 is a programmer's mistake; release builds clamp it rather than index past.
int CheckedLayer(int layer)
{
    assert(layer >= 0 && layer < kLayerCount && "layers are 0-31");
    return std::clamp(layer, 0, kLayerCount - 1);
}

} // namespace

// Negative sizes are taken as positive and small ones raised to kMinShapeSize. The caller owns the
// shape and must keep it alive as long as a Bullet object or compound points to it.
std::unique_ptr<btConvexShape> MakeBulletShape(const ShapeDesc& shape)
{
    switch (shape.type)
    {
    case ShapeType::Box:
    {
        const Vector3 h = glm::max(glm::abs(shape.halfExtents), Vector3(kMinShapeSize));
        // With a smallest half extent of 0.01 the margin is 0.005; from 0.08 upwards it stays at
        // 0.04.
        auto box = std::make_unique<btBoxShape>(ToBt(h));
        // The margin sits inside the box; thin boxes need a thinner one.
        box->setMargin(std::min(kBoxMargin, 0.5f * std::min({h.x, h.y, h.z})));
        return box;
    }
    case ShapeType::Sphere:
        return std::make_unique<btSphereShape>(std::max(std::fabs(shape.radius), kMinShapeSize));
    case ShapeType::Capsule:
    {
        const float r = std::max(std::fabs(shape.radius), kMinShapeSize);
        const float cylinder = shape.height - 2.0f * r;
        // The height includes both round caps. Radius 0.5 and height 2 leave a cylinder of 1, but
        // with height 1 nothing is left between the caps and a sphere does the job.
        if (cylinder < kMinShapeSize)
        {
            return std::make_unique<btSphereShape>(r);
        }
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    }
    // Reached only for a type outside the cases above, so the caller still gets a usable shape.
    return std::make_unique<btSphereShape>(kMinShapeSize);
}

// ---- Impl ----

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o)
{
    // Every layer meets every other until SetLayerCollision clears a bit.
    rows.fill(kAllLayers);
    pairFilter.impl = this;
    world = std::make_unique<DynamicsWorld>(*this, &dispatcher, &broadphase, &solver, &config);
    world->setGravity(ToBt(gravity));
    // Static level geometry never moves by itself: its bounds are refreshed when it is moved.
    world->setForceUpdateAllAabbs(false);
    world->getPairCache()->setOverlapFilterCallback(&pairFilter);
    // The last argument picks the moment: true runs the callback before each internal step, false
    // after it.
    world->setInternalTickCallback(&Impl::PreTick, this, true);
    world->setInternalTickCallback(&Impl::PostTick, this, false);
}

// Bullet holds plain pointers to objects owned by the records, so everything leaves the world
// before the records go. Colliders go first, which also takes out the triggers riding on bodies.
PhysicsWorld::Impl::~Impl()
{
    for (std::uint32_t slot = 0; slot < colliders.size(); ++slot)
    {
        if (colliders[slot].alive)
        {
            RemoveFromWorld(slot);
        }
    }
    for (std::uint32_t slot = 0; slot < bodies.size(); ++slot)
    {
        if (bodies[slot].alive && bodies[slot].inWorld)
        {
            world->removeRigidBody(bodies[slot].body.get());
            bodies[slot].inWorld = false;
        }
    }
    // Destroyed by hand here, while the dispatcher, broadphase and solver it points to are still
    // alive.
    world.reset();
}

// Decides whether two objects may form a pair at all, by layers, then shared body, then motion.
// Bullet keeps the answer with the pair, so a change to anything read here has to be followed by a
// refresh of the objects concerned.
bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                             btBroadphaseProxy* p1) const
{
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!impl->LayersMeet(impl->LayersOf(a), impl->LayersOf(b)))
    {
        return false;
    }
    // A body never meets its own colliders or the triggers riding on it.
    auto bodyOf = [this](const btCollisionObject* o)
    {
        // A body's user index is its own slot. A collider's leads to the body it rides on, or to
        // kNoSlot.
        if (o->getUserIndex2() == kKindBody)
        {
            return static_cast<std::uint32_t>(o->getUserIndex());
        }
        return impl->colliders[static_cast<std::size_t>(o->getUserIndex())].body;
    };
    const std::uint32_t bodyA = bodyOf(a);
    // Without the kNoSlot test, two colliders that have no body would count as parts of the same
    // one.
    if (bodyA != kNoSlot && bodyA == bodyOf(b))
    {
        return false;
    }
    const Motion ma = impl->MotionOf(a);
    const Motion mb = impl->MotionOf(b);
    // A trigger needs one side that can move: a fixed trigger pairs with a kinematic collider but
    // not with a wall.
    if (impl->IsTriggerObject(a) || impl->IsTriggerObject(b))
    {
        return ma != Motion::Static || mb != Motion::Static;
    }
    // Solid pairs need a dynamic side to push, so kinematic against kinematic or static is
    // dropped.
    return ma == Motion::Dynamic || mb == Motion::Dynamic;
}

ColliderRec* PhysicsWorld::Impl::Find(ColliderId id)
{
    return FindIn(colliders, id);
}
const ColliderRec* PhysicsWorld::Impl::Find(ColliderId id) const
{
    // The cast only lets one FindIn serve both forms; the record is handed back as const.
    return FindIn(const_cast<std::vector<ColliderRec>&>(colliders), id);
}
BodyRec* PhysicsWorld::Impl::Find(BodyId id)
{
    return FindIn(bodies, id);
}
const BodyRec* PhysicsWorld::Impl::Find(BodyId id) const
{
    return FindIn(const_cast<std::vector<BodyRec>&>(bodies), id);
}

// Turns a Bullet object and the child index of a contact or hit into a collider slot. For a body
// with children 4 and 7, index 1 gives 7 and index -1 gives kNoSlot. With a single child the index
// does not matter, as there is only one answer.
std::uint32_t PhysicsWorld::Impl::ColliderSlotOf(const btCollisionObject* object, int childIndex) const
{
    const auto slot = static_cast<std::uint32_t>(object->getUserIndex());
    if (object->getUserIndex2() == kKindCollider)
    {
        return slot;
    }
    const BodyRec& b = bodies[slot];
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b.children.size())
    {
        return b.children[static_cast<std::size_t>(childIndex)];
    }
    return b.children.size() == 1 ? b.children.front() : kNoSlot;
}

// A collider on a body moves as the body does, and its own kinematic flag is not looked at. Only a
// collider without a body can be Static.
Motion PhysicsWorld::Impl::MotionOf(const btCollisionObject* object) const
{
    std::uint32_t bodySlot = kNoSlot;
    if (object->getUserIndex2() == kKindBody)
    {
        bodySlot = static_cast<std::uint32_t>(object->getUserIndex());
    }
    else
    {
        const ColliderRec& c = colliders[static_cast<std::size_t>(object->getUserIndex())];
        if (c.body == kNoSlot)
        {
            return c.kinematic ? Motion::Kinematic : Motion::Static;
        }
        bodySlot = c.body;
    }
    return bodies[bodySlot].kinematic ? Motion::Kinematic : Motion::Dynamic;
}

// A body answers with the layers of all its solid children together, so the filter lets a pair
// through when one child's layer meets the other side.
LayerMask PhysicsWorld::Impl::LayersOf(const btCollisionObject* object) const
{
    const auto slot = static_cast<std::size_t>(object->getUserIndex());
    if (object->getUserIndex2() == kKindBody)
    {
        return bodies[slot].layers;
    }
    return LayerBit(colliders[slot].layer);
}

// A body is never a trigger here, because RebuildBodyShape leaves triggers out of the compound.
bool PhysicsWorld::Impl::IsTriggerObject(const btCollisionObject* object) const
{
    return object->getUserIndex2() == kKindCollider &&
           colliders[static_cast<std::size_t>(object->getUserIndex())].isTrigger;
}

// Walks the set bits of a and tests the matrix row of each against b. Only a's rows are read, so
// the matrix must stay symmetric. An empty mask, as on a body without solid children, meets
// nothing.
bool PhysicsWorld::Impl::LayersMeet(LayerMask a, LayerMask b) const
{
    while (a != 0)
    {
        const int layer = __builtin_ctz(a);
        if ((rows[static_cast<std::size_t>(layer)] & b) != 0)
        {
            return true;
        }
        // Clears the lowest set bit, so 1100 becomes 1000. The loop ends at zero, for which
        // __builtin_ctz has no defined result.
        a &= a - 1;
    }
    return false;
}

// Gives the shape's place in the world. On a body the stored pose is local: with the body at (10,
// 0, 0) turned 90 degrees about y, a local (1, 0, 0) lands at (10, 0, -1).
PlacedShape PhysicsWorld::Impl::PlaceCollider(std::uint32_t slot) const
{
    const ColliderRec& c = colliders[slot];
    if (c.body == kNoSlot)
    {
        return Place(c.shape, c.position, c.rotation);
    }
    const btTransform& t = bodies[c.body].body->getWorldTransform();
    const Vector3 bodyPos = ToGlm(t.getOrigin());
    const Quaternion bodyRot = ToGlm(t.getRotation());
    return Place(c.shape, bodyPos + bodyRot * c.position, bodyRot * c.rotation);
}

// A collider without a body reports zero even when it is kinematic. On a body it is the stored
// preStepVelocity, with nothing added for the body's spin.
Vector3 PhysicsWorld::Impl::ColliderVelocity(std::uint32_t slot) const
{
    const ColliderRec& c = colliders[slot];
    return c.body == kNoSlot ? Vector3(0.0f) : bodies[c.body].preStepVelocity;
}

// ---- membership ----

void PhysicsWorld::Impl::ApplyStandaloneFlags(ColliderRec& c)
{
    // The flags are built from nothing and replace the old ones, so this has to run again after
    // isTrigger, kinematic or body changes. A trigger on a dynamic body is kinematic to Bullet: it
    // is placed by us and not simulated.
    int flags = 0;
    const bool moving = c.kinematic || c.body != kNoSlot;
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger)
    {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    c.object->setCollisionFlags(flags);
    // Triggers and moving colliders stay awake so their overlaps are refreshed every tick, even
    // with a sleeping body; static geometry sleeps so resting bodies cost nothing.
    c.object->forceActivationState(c.isTrigger || moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

// Moves a collider's own object to where its record puts it. The record must be an element of
// colliders, since its slot is worked out from its address.
void PhysicsWorld::Impl::UpdateStandaloneTransform(ColliderRec& c)
{
    const auto slot = static_cast<std::uint32_t>(&c - colliders.data());
    const PlacedShape placed = PlaceCollider(slot);
    const btTransform t = ToBt(placed.position, placed.rotation);
    c.object->setWorldTransform(t);
    c.object->setInterpolationWorldTransform(t);
    // Outside the world there is no broadphase entry to move; Bullet works out the box when the
    // object is added.
    if (!c.inWorld)
    {
        return;
    }
    // The box Bullet keeps, grown by the distance at which it starts looking for contacts.
    btVector3 lo;
    btVector3 hi;
    c.object->getCollisionShape()->getAabb(t, lo, hi);
    const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= reach;
    hi += reach;
    // Characters and their hit boxes move every frame. A box that has left its place in the
    // broadphase tree gets a roomier one, so it is moved in the tree, and its new neighbours
    // looked for, every few frames instead of every frame.
    auto* proxy = static_cast<btDbvtProxy*>(c.object->getBroadphaseHandle());
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    // The test is against the box in the tree, which may still hold room from an earlier move.
    // With 0.2 m of room, a collider moving 0.03 m a frame along one axis stays inside for at
    // least six frames.
    const bool fits = proxy->leaf != nullptr && proxy->leaf->volume.Contain(box);
    const btVector3 room = fits ? btVector3(0, 0, 0) : btVector3(kMovingRoom, kMovingRoom, kMovingRoom);
    broadphase.setAabb(proxy, lo - room, hi + room, &dispatcher);
    // setAabb stored the box with its room in the proxy. The exact box goes back, so the extra
    // room lives only in the tree's leaf.
    proxy->m_aabbMin = lo;
    proxy->m_aabbMax = hi;
    if (!fits)
    {
        NoteLeafMoved(c.object.get());
    }
}

// May be called at any time: it does nothing for a collider that is already in, is disabled or has
// no object.
void PhysicsWorld::Impl::AddToWorld(std::uint32_t slot)
{
    ColliderRec& c = colliders[slot];
    if (c.inWorld || !c.enabled || !c.object)
    {
        return;
    }
    if (c.body != kNoSlot && (!c.isTrigger || !bodies[c.body].inWorld))
    {
        return; // solid parts live in the body's shape; triggers only with their body
    }
    world->addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    NoteStructureChanged();
    c.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(std::uint32_t slot)
{
    ColliderRec& c = colliders[slot];
    if (c.inWorld)
    {
        world->removeCollisionObject(c.object.get());
        NoteStructureChanged();
        c.inWorld = false;
    }
}

// A solid part of a body has no object of its own in the world, so its whole body is taken out and
// put back instead.
void PhysicsWorld::Impl::RefreshCollider(std::uint32_t slot)
{
    ColliderRec& c = colliders[slot];
    if (c.childIndex >= 0)
    {
        RefreshBody(c.body);
        return;
    }
    if (c.inWorld)
    {
        RemoveFromWorld(slot);
        AddToWorld(slot);
    }
}

void PhysicsWorld::Impl::AddBodyToWorld(std::uint32_t slot)
{
    BodyRec& b = bodies[slot];
    if (b.inWorld || !b.enabled)
    {
        return;
    }
    world->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    NoteStructureChanged();
    // Set before the loop, because AddToWorld turns a trigger away while its body is not in the
    // world.
    b.inWorld = true;
    for (const ColliderId id : b.colliders)
    {
        if (colliders[id.slot].isTrigger)
        {
            // The body may have been moved while it was out, so each trigger is placed before it
            // is added.
            UpdateStandaloneTransform(colliders[id.slot]);
            AddToWorld(id.slot);
        }
    }
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(std::uint32_t slot)
{
    BodyRec& b = bodies[slot];
    if (!b.inWorld)
    {
        return;
    }
    for (const ColliderId id : b.colliders)
    {
        // Solid parts are not in the world by themselves, so this takes out just the triggers.
        RemoveFromWorld(id.slot);
    }
    world->removeRigidBody(b.body.get());
    NoteStructureChanged();
    b.inWorld = false;
}

void PhysicsWorld::Impl::RefreshBody(std::uint32_t slot)
{
    if (bodies[slot].inWorld)
    {
        RemoveBodyFromWorld(slot);
        AddBodyToWorld(slot);
    }
}

// Builds a new compound from the enabled solid colliders on the body. Needed whenever that set or
// one of their shapes changes; a body that was out of the world stays out.
void PhysicsWorld::Impl::RebuildBodyShape(std::uint32_t slot)
{
    BodyRec& b = bodies[slot];
    const bool wasInWorld = b.inWorld;
    RemoveBodyFromWorld(slot);
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.colliders.size()));
    b.children.clear();
    b.layers = 0;
    for (const ColliderId id : b.colliders)
    {
        ColliderRec& c = colliders[id.slot];
        c.childIndex = -1;
        if (c.isTrigger || !c.enabled)
        {
            continue;
        }
        // The child index must equal the position in children, since ColliderSlotOf relies on it.
        // Solid 5, trigger 8 and solid 9 give children 5 and 9, with child indices 0, -1 and 1.
        c.childIndex = static_cast<int>(b.children.size());
        compound->addChildShape(ChildTransform(c), c.btShape.get());
        b.children.push_back(id.slot);
        b.layers |= LayerBit(c.layer);
    }
    // The body gets the new compound before the old one is freed by the move below, so it never
    // points to a dead shape.
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    UpdateBodyMass(b);
    if (wasInWorld)
    {
        AddBodyToWorld(slot);
    }
}

// Carries the record's settings over to the Bullet body. It reads the compound and children, so
// RebuildBodyShape calls it after replacing both.
void PhysicsWorld::Impl::UpdateBodyMass(BodyRec& b)
{
    btRigidBody& r = *b.body;
    int flags = r.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic)
    {
        // Zero mass makes Bullet raise its static flag. The flags saved above are written
        // afterwards, leaving the body kinematic only.
        r.setMassProps(0.0f, btVector3(0, 0, 0));
        r.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        r.forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        btVector3 inertia(0, 0, 0);
        // An empty compound has no real bounds to work from. Its inertia stays zero, which Bullet
        // treats as a body that cannot be turned.
        if (b.compound->getNumChildShapes() > 0)
        {
            b.compound->calculateLocalInertia(b.mass, inertia);
        }
        r.setMassProps(b.mass, inertia);
        r.setCollisionFlags(flags);
        // A body that was kinematic would otherwise stay awake for good. It has to be forced, as
        // setActivationState does not leave this state.
        if (r.getActivationState() == DISABLE_DEACTIVATION)
        {
            r.forceActivationState(ACTIVE_TAG);
        }
    }
    r.updateInertiaTensor();
    if (b.useGravity && !b.kinematic)
    {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(ToBt(gravity));
    }
    else
    {
        // The flag keeps Bullet from giving the body the world's gravity when it is added or the
        // gravity changes; what it already had is cleared separately.
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    }
    r.setDamping(DampingFromDrag(b.drag), DampingFromDrag(b.angularDrag));
    // Zero stands for no part measured yet. A body without solid parts keeps it, and a zero
    // threshold turns Bullet's continuous collision off.
    float thinnest = 0.0f;
    for (const std::uint32_t child : b.children)
    {
        const float t = ThinnestPart(colliders[child].shape);
        thinnest = thinnest == 0.0f ? t : std::min(thinnest, t);
    }
    // Fast shrapnel sweeps its motion instead of jumping through walls.
    r.setCcdMotionThreshold(thinnest);
    // For a thinnest part of 0.05, a step longer than 0.05 is swept with a sphere of radius 0.045.
    r.setCcdSweptSphereRadius(thinnest * kCcdRadiusShare);
}

// Makes a collider stand alone where it is now, turning its local pose into a world pose before
// the link to the body is cut. It goes back into the world only if enabled, which DestroyCollider
// uses to keep it out.
void PhysicsWorld::Impl::DetachFromBody(std::uint32_t colliderSlot)
{
    ColliderRec& c = colliders[colliderSlot];
    if (c.body == kNoSlot)
    {
        return;
    }
    const std::uint32_t bodySlot = c.body;
    BodyRec& b = bodies[bodySlot];
    const ColliderId id = IdOf(colliderSlot);
    std::erase(b.colliders, id);
    const btTransform& t = b.body->getWorldTransform();
    const Vector3 bodyPos = ToGlm(t.getOrigin());
    const Quaternion bodyRot = ToGlm(t.getRotation());
    RemoveFromWorld(colliderSlot);
    // Kept before childIndex is cleared. A trigger was never in the compound, so losing one needs
    // no rebuild.
    const bool wasSolid = c.childIndex >= 0;
    c.position = bodyPos + bodyRot * c.position;
    c.rotation = glm::normalize(bodyRot * c.rotation);
    c.body = kNoSlot;
    c.childIndex = -1;
    ApplyStandaloneFlags(c);
    UpdateStandaloneTransform(c);
    AddToWorld(colliderSlot);
    if (wasSolid)
    {
        RebuildBodyShape(bodySlot);
    }
}

// Lets SetColliderPose skip working out bounds when there is nothing to wake. With many slots it
// just says yes, as WakeBodiesNear then uses the tree and is cheap.
bool PhysicsWorld::Impl::MayWakeBodies() const
{
    if (bodies.size() > kWakeByTreeBodies)
    {
        return true;
    }
    return std::any_of(bodies.begin(), bodies.end(),
                       [](const BodyRec& b)
                       { return b.alive && b.inWorld && !b.body->isStaticOrKinematicObject(); });
}

// Sleeping bodies do not notice that their support has moved or gone, so callers wake them around
// the place concerned.
void PhysicsWorld::Impl::WakeBodiesNear(const Bounds& bounds)
{
    struct Waker : btBroadphaseAabbCallback
    {
        bool process(const btBroadphaseProxy* proxy) override
        {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex2() == kKindBody && !o->isStaticOrKinematicObject())
            {
                o->activate(true);
            }
            return true;
        }
    } waker;
    // Room for bodies that rest against the collider with a small gap.
    const Vector3 pad(0.05f);
    const btVector3 lo = ToBt(bounds.min() - pad);
    const btVector3 hi = ToBt(bounds.max() + pad);
    if (bodies.size() > kWakeByTreeBodies)
    {
        broadphase.aabbTest(lo, hi, waker);
        return;
    }
    // A moving collider wakes bodies every frame; there are few, and the level's boxes are many.
    // The same boxes the tree would test: each body's leaf.
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    for (BodyRec& b : bodies)
    {
        if (!b.alive || !b.inWorld || b.body->isStaticOrKinematicObject())
        {
            continue;
        }
        const auto* proxy = static_cast<const btDbvtProxy*>(b.body->getBroadphaseHandle());
        if (proxy != nullptr && Intersect(proxy->leaf->volume, box))
        {
            b.body->activate(true);
        }
    }
}

// Pairs are keyed by serial and not by slot: slots are used again, and a new collider must not
// inherit the pairs of an old one. No event is raised here for a dropped pair.
void PhysicsWorld::Impl::ForgetPairs(std::uint64_t serial)
{
    auto involves = [serial](const TrackedPair& p) { return p.keyA == serial || p.keyB == serial; };
    std::erase_if(triggerPairs, involves);
    std::erase_if(collisionPairs, involves);
}

// ---- PhysicsWorld: settings ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
// Defaulted here, where Impl is complete, as unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const
{
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const Vector3& gravity)
{
    // PhysicsSystem sets the gravity every frame; without this check every body that uses gravity
    // would be kept awake.
    if (gravity == impl_->gravity)
    {
        return;
    }
    impl_->gravity = gravity;
    impl_->world->setGravity(ToBt(gravity));
    for (BodyRec& b : impl_->bodies)
    {
        // Bullet hands new gravity only to active bodies in its world. Sleeping ones and those out
        // of the world get it here, and are woken to react to it.
        if (b.alive && b.useGravity && !b.kinematic)
        {
            b.body->setGravity(ToBt(gravity));
            b.body->activate(true);
        }
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide)
{
    a = CheckedLayer(a);
    b = CheckedLayer(b);
    if (GetLayerCollision(a, b) == collide)
    {
        return;
    }
    auto& rows = impl_->rows;
    if (collide)
    {
        // Both rows change together to keep the matrix symmetric: parting layers 3 and 5 clears
        // bit 5 in row 3 and bit 3 in row 5.
        rows[static_cast<std::size_t>(a)] |= LayerBit(b);
        rows[static_cast<std::size_t>(b)] |= LayerBit(a);
    }
    else
    {
        rows[static_cast<std::size_t>(a)] &= ~LayerBit(b);
        rows[static_cast<std::size_t>(b)] &= ~LayerBit(a);
    }
    // Existing broadphase pairs were decided under the old matrix.
    for (std::uint32_t slot = 0; slot < impl_->bodies.size(); ++slot)
    {
        if (impl_->bodies[slot].alive)
        {
            impl_->RefreshBody(slot);
        }
    }
    for (std::uint32_t slot = 0; slot < impl_->colliders.size(); ++slot)
    {
        const ColliderRec& c = impl_->colliders[slot];
        // Triggers riding on a body were already refreshed along with it.
        if (c.alive && c.body == kNoSlot)
        {
            impl_->RefreshCollider(slot);
        }
    }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const
{
    a = CheckedLayer(a);
    b = CheckedLayer(b);
    return (impl_->rows[static_cast<std::size_t>(a)] & LayerBit(b)) != 0;
}

LayerMask PhysicsWorld::CollisionMask(int layer) const
{
    layer = CheckedLayer(layer);
    return impl_->rows[static_cast<std::size_t>(layer)];
}

// ---- colliders ----

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc)
{
    Impl& m = *impl_;
    // Taking a slot may grow the vector, so the reference is fetched only afterwards.
    const std::uint32_t slot = TakeSlot(m.colliders, m.freeColliders);
    ColliderRec& c = m.colliders[slot];
    c.alive = true;
    c.serial = m.nextSerial++;
    c.shape = desc.shape;
    c.isTrigger = desc.isTrigger;
    c.kinematic = desc.kinematic;
    c.enabled = true;
    c.layer = CheckedLayer(desc.layer);
    c.userData = desc.userData;
    c.position = desc.position;
    c.rotation = glm::normalize(desc.rotation);
    c.body = kNoSlot;
    c.childIndex = -1;
    c.btShape = MakeBulletShape(desc.shape);
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.btShape.get());
    c.object->setUserIndex(static_cast<int>(slot));
    c.object->setUserIndex2(kKindCollider);
    // Flags and pose come first, so the object enters the world with its final state and Bullet
    // takes its box from the right place.
    m.ApplyStandaloneFlags(c);
    m.UpdateStandaloneTransform(c);
    m.AddToWorld(slot);
    if (!c.kinematic && !c.isTrigger)
    {
        ++m.staticsSinceRebuild;
        m.ticksSinceStatic = 0;
    }
    return m.IdOf(slot);
}

void PhysicsWorld::DestroyCollider(ColliderId id)
{
    Impl& m = *impl_;
    ColliderRec* c = m.Find(id);
    if (c == nullptr)
    {
        return;
    }
    // Taken now, because the id no longer finds the collider once its slot is retired, and the
    // waking comes last.
    const Bounds bounds = ColliderBounds(id);
    const bool solid = !c->isTrigger;
    m.ForgetPairs(c->serial);
    // Cleared first, so that DetachFromBody does not put the collider back into the world on its
    // own.
    c->enabled = false;
    m.DetachFromBody(id.slot);
    c = &m.colliders[id.slot];
    m.RemoveFromWorld(id.slot);
    // The object points to the shape, so it goes first. A compound that held the shape was already
    // replaced during the detach.
    c->object.reset();
    c->btShape.reset();
    c->userData = nullptr;
    RetireSlot(*c, id.slot, m.freeColliders);
    if (solid)
    {
        m.WakeBodiesNear(bounds);
    }
}

bool PhysicsWorld::IsValid(ColliderId id) const
{
    return impl_->Find(id) != nullptr;
}

// Ignored for a collider on a body, whose place comes from the body; AttachCollider changes its
// local pose.
void PhysicsWorld::SetColliderPose(ColliderId id, const Vector3& position, const Quaternion& rotation)
{
    ColliderRec* c = impl_->Find(id);
    if (c == nullptr || c->body != kNoSlot)
    {
        return;
    }
    if (c->position == position && c->rotation == rotation)
    {
        return;
    }
    // Bodies are woken at the old place, where they may lose their support, and again at the new
    // one, where they may now be touched.
    const bool wakes = !c->kinematic && !c->isTrigger && c->inWorld && impl_->MayWakeBodies();
    if (wakes)
    {
        impl_->WakeBodiesNear(ColliderBounds(id));
    }
    c->position = position;
    c->rotation = glm::normalize(rotation);
    impl_->UpdateStandaloneTransform(*c);
    if (wakes)
    {
        impl_->WakeBodiesNear(ColliderBounds(id));
    }
}

void PhysicsWorld::SetColliderShape(ColliderId id, const ShapeDesc& shape)
{
    Impl& m = *impl_;
    ColliderRec* c = m.Find(id);
    if (c == nullptr || c->shape == shape)
    {
        return;
    }
    const bool wakes = !c->kinematic && !c->isTrigger && c->inWorld;
    if (wakes)
    {
        m.WakeBodiesNear(ColliderBounds(id));
    }
    // The old shape stays alive until the body or the world has let go of it.
    std::unique_ptr<btConvexShape> old = std::move(c->btShape);
    c->shape = shape;
    c->btShape = MakeBulletShape(shape);
    if (c->childIndex >= 0)
    {
        // The collider's own object is out of the world but still points to the old shape, which
        // is freed on return.
        c->object->setCollisionShape(c->btShape.get());
        m.RebuildBodyShape(c->body);
        return;
    }
    const bool wasInWorld = c->inWorld;
    // Bullet keeps collision data per pair that was chosen by shape type. Leaving the world drops
    // it, so a box that becomes a sphere starts clean.
    m.RemoveFromWorld(id.slot);
    c->object->setCollisionShape(c->btShape.get());
    m.UpdateStandaloneTransform(*c);
    if (wasInWorld)
    {
        m.AddToWorld(id.slot);
    }
    if (wakes)
    {
        m.WakeBodiesNear(ColliderBounds(id));
    }
}

void PhysicsWorld::SetColliderTrigger(ColliderId id, bool isTrigger)
{
    Impl& m = *impl_;
    ColliderRec* c = m.Find(id);
    if (c == nullptr || c->isTrigger == isTrigger)
    {
        return;
    }
    // The pairs were tracked as one kind, trigger or collision, and mean nothing once the collider
    // is the other.
    m.ForgetPairs(c->serial);
    m.RemoveFromWorld(id.slot);
    c->isTrigger = isTrigger;
    m.ApplyStandaloneFlags(*c);
    if (c->body != kNoSlot)
    {
        m.RebuildBodyShape(c->body);
        c = &m.colliders[id.slot];
    }
    // Still negative for a collider that stands alone or is now a trigger on a body. One that
    // became a solid part is in the compound and needs no object in the world.
    if (c->childIndex < 0)
    {
        m.UpdateStandaloneTransform(*c);
        m.AddToWorld(id.slot);
    }
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer)
{
    layer = CheckedLayer(layer);
    Impl& m = *impl_;
    ColliderRec* c = m.Find(id);
    if (c == nullptr || c->layer == layer)
    {
        return;
    }
    c->layer = layer;
    if (c->childIndex >= 0)
    {
        BodyRec& b = m.bodies[c->body];
        // Collected afresh because children can share a layer: with two on layer 2 and one moved
        // to 4, bit 2 must stay.
        b.layers = 0;
        for (const std::uint32_t child : b.children)
        {
            b.layers |= LayerBit(m.colliders[child].layer);
        }
    }
    m.RefreshCollider(id.slot);
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled)
{
    Impl& m = *impl_;
    ColliderRec* c = m.Find(id);
    if (c == nullptr || c->enabled == enabled)
    {
        return;
    }
    // Done while the collider is still in place, so that its bounds are the ones the resting
    // bodies touch.
    if (!enabled)
    {
        m.ForgetPairs(c->serial);
        if (!c->isTrigger)
        {
            m.WakeBodiesNear(ColliderBounds(id));
        }
    }
    c->enabled = enabled;
    // A solid collider on a body exists only in the compound, so switching it either way is a
    // rebuild.
    if (c->body != kNoSlot && !c->isTrigger)
    {
        m.RebuildBodyShape(c->body);
        return;
    }
    if (enabled)
    {
        // A trigger's body may have moved while the trigger was off.
        m.UpdateStandaloneTransform(*c);
        m.AddToWorld(id.slot);
    }
    else
    {
        m.RemoveFromWorld(id.slot);
    }
}

// Puts a collider on a body at a local pose, or takes it off its body when the body id is not
// valid. A collider already on another body is moved over.
void PhysicsWorld::AttachCollider(ColliderId id, BodyId bodyId, const Vector3& localPosition,
                                  const Quaternion& localRotation)
{
    Impl& m = *impl_;
    ColliderRec* c = m.Find(id);
    if (c == nullptr)
    {
        return;
    }
    BodyRec* b = m.Find(bodyId);
    if (b == nullptr)
    {
        m.DetachFromBody(id.slot);
        return;
    }
    if (c->body == bodyId.slot)
    {
        // Already on this body: only its place within the body changes.
        if (c->position == localPosition && c->rotation == localRotation)
        {
            return;
        }
        c->position = localPosition;
        c->rotation = glm::normalize(localRotation);
        if (c->childIndex >= 0)
        {
            b->compound->updateChildTransform(c->childIndex, ChildTransform(*c));
            if (b->inWorld)
            {
                // The body may be asleep, and updateAabbs would then leave its box as it was
                // before the part moved.
                m.world->updateSingleAabb(b->body.get());
                m.NoteLeafMoved(b->body.get());
            }
        }
        else
        {
            m.UpdateStandaloneTransform(*c);
        }
        return;
    }
    // This also rebuilds the old body without the collider. It can leave the collider in the world
    // standing alone, so it is taken out again before it joins the new body.
    m.DetachFromBody(id.slot);
    c = &m.colliders[id.slot];
    b = &m.bodies[bodyId.slot];
    m.RemoveFromWorld(id.slot);
    c->body = bodyId.slot;
    c->position = localPosition;
    c->rotation = glm::normalize(localRotation);
    b->colliders.push_back(id);
    m.ApplyStandaloneFlags(*c);
    if (c->isTrigger)
    {
        m.UpdateStandaloneTransform(*c);
        // Has no effect while the body is out of the world; AddBodyToWorld adds the trigger later.
        m.AddToWorld(id.slot);
    }
    else
    {
        m.RebuildBodyShape(bodyId.slot);
    }
}

BodyId PhysicsWorld::ColliderBody(ColliderId id) const
{
    const ColliderRec* c = impl_->Find(id);
    return c == nullptr || c->body == kNoSlot ? BodyId{} : impl_->BodyIdOf(c->body);
}

bool PhysicsWorld::ColliderIsTrigger(ColliderId id) const
{
    const ColliderRec* c = impl_->Find(id);
    return c != nullptr && c->isTrigger;
}

int PhysicsWorld::ColliderLayer(ColliderId id) const
{
    const ColliderRec* c = impl_->Find(id);
    // An unknown id gives 0, which is also a real layer, so callers that need to tell them apart
    // use IsValid.
    return c == nullptr ? 0 : c->layer;
}

void* PhysicsWorld::ColliderUserData(ColliderId id) const
{
    const ColliderRec* c = impl_->Find(id);
    return c == nullptr ? nullptr : c->userData;
}

PlacedShape PhysicsWorld::ColliderPlacedShape(ColliderId id) const
{
    return impl_->Find(id) == nullptr ? PlacedShape{} : impl_->PlaceCollider(id.slot);
}

Bounds PhysicsWorld::ColliderBounds(ColliderId id) const
{
    return impl_->Find(id) == nullptr ? Bounds{} : ShapeBounds(impl_->PlaceCollider(id.slot));
}

std::uint64_t PhysicsWorld::ColliderSerial(ColliderId id) const
{
    const ColliderRec* c = impl_->Find(id);
    return c == nullptr ? 0 : c->serial;
}

std::size_t PhysicsWorld::ColliderCount() const
{
    // Slots stay in the vector after a collider is destroyed: 10 slots with 3 free make 7
    // colliders.
    return impl_->colliders.size() - impl_->freeColliders.size();
}

std::size_t PhysicsWorld::BodyCount() const
{
    return impl_->bodies.size() - impl_->freeBodies.size();
}

} // namespace mordane

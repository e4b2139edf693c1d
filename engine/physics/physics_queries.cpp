// Ray casts, overlaps and sweeps of PhysicsWorld. The broadphase picks the candidates; rays and
// overlaps are then decided exactly on our own shapes, sweeps and pushes by Bullet.
#include "engine/physics/physics_world_impl.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace mordane
{
namespace
{

using Impl = PhysicsWorld::Impl;

// Leaf moves remembered for kept sweep regions before they are forgotten.
constexpr std::size_t kMaxMovedLeaves = 4096;
// Metres a kept sweep region reaches past the move it was found for.
constexpr float kKeptRegionRoom = 0.3f;

// Calls `fn` with collider slots whichever kind of object the broadphase found. The user index is
// a slot in the collider table for a standalone collider, but in the body table for a body, whose
// children are then visited in turn.
template <class F> void ForEachColliderOf(const Impl& m, const btCollisionObject* object, F&& fn)
{
    const auto slot = static_cast<std::uint32_t>(object->getUserIndex());
    if (object->getUserIndex2() == kKindCollider)
    {
        fn(slot);
        return;
    }
    for (const std::uint32_t child : m.bodies[slot].children)
    {
        fn(child);
    }
}

// Gathers raw candidates whose broadphase boxes meet the query box. Boxes are looser than shapes,
// so callers still have to filter and test what is found here.
struct AabbCollector : btBroadphaseAabbCallback
{
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override
    {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Tests rays against our own shapes, fed in two ways: RaycastAll passes it to Bullet's walk, which
// calls process, while Raycast calls Test from WalkRay. With collectAll it keeps each hit;
// otherwise `hits` holds at most one entry, the nearest so far. It keeps references to the world
// and the filter, so both must outlive it.
struct RayCollector : btBroadphaseRayCallback
{
    const Impl& m;
    const QueryFilter& filter;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool collectAll;
    std::vector<std::pair<RayHit, std::uint64_t>> hits; // with the collider's serial

    RayCollector(const Impl& impl, const QueryFilter& f, const Vector3& o, const Vector3& d, float max,
                 bool all)
        : m(impl), filter(f), origin(o), direction(d), maxDistance(max), collectAll(all)
    {
        for (int i = 0; i < 3; ++i)
        {
            // Bullet's ray walk reads these inverses and signs from the callback, so they must be
            // filled in before rayTest. An axis the ray does not move along gets a large number
            // instead of a division by zero.
            m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // The direction has unit length, so this limit is in metres.
        m_lambda_max = max;
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        Test(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    void Test(const btCollisionObject* object)
    {
        if (!m.ObjectMayPass(object, filter))
        {
            return;
        }
        ForEachColliderOf(
            m, object,
            [&](std::uint32_t slot)
            {
                if (!m.ColliderPasses(slot, filter))
                {
                    return;
                }
                // In nearest mode a found hit shortens the ray for the shapes after it: with a 40
                // m ray and a hit at 12 m, the next shape is tested to 12 m only.
                const float limit = collectAll || hits.empty() ? maxDistance : hits.front().first.distance;
                const auto hit = RaycastShape(m.PlaceCollider(slot), origin, direction, limit);
                if (!hit)
                {
                    return;
                }
                RayHit h{m.IdOf(slot), origin + direction * hit->distance, hit->normal, hit->distance};
                const std::uint64_t serial = m.colliders[slot].serial;
                // On equal distances the lower serial, the collider made first, wins. The answer
                // then does not hang on the order in which the tree hands out its leaves.
                if (collectAll || hits.empty())
                {
                    hits.emplace_back(h, serial);
                }
                else if (hit->distance < hits.front().first.distance ||
                         (hit->distance == hits.front().first.distance && serial < hits.front().second))
                {
                    hits.front() = {h, serial};
                }
            });
    }
};

// Walks both broadphase trees along a ray, nearer nodes first, skipping every node that starts
// beyond `limit`; `visit(object, limit)` returns the limit from then on (the nearest hit so far).
// Bullet's own walk cannot shorten the ray as hits are found; with long rays through a level
// this one tests a fraction of the boxes.
template <class Visit>
void WalkRay(btDbvtBroadphase& broadphase, const Vector3& origin, const Vector3& direction, float limit,
             Visit&& visit)
{
    constexpr float kHuge = 1.0e18f; // stands in for 1/0, as Bullet does
    Vector3 inverse;
    for (int i = 0; i < 3; ++i)
    {
        inverse[i] = direction[i] == 0.0f ? kHuge : 1.0f / direction[i];
    }
    // Distance at which the ray enters the box, 0 when it starts inside, or -1 for a miss or an
    // entry beyond maxT. From the origin along +x, a box with x from 5 to 8 and y, z from -1 to 1
    // gives enter 5 and exit 8, so 5. The same box at x from -8 to -5 gives enter 0 and exit -5,
    // so -1.
    auto entry = [&](const btDbvtVolume& box, float maxT)
    {
        const Vector3 t0 = (ToGlm(box.Mins()) - origin) * inverse;
        const Vector3 t1 = (ToGlm(box.Maxs()) - origin) * inverse;
        const Vector3 lo = glm::min(t0, t1);
        const Vector3 hi = glm::max(t0, t1);
        const float enter = std::max({lo.x, lo.y, lo.z, 0.0f});
        const float exit = std::min({hi.x, hi.y, hi.z});
        return enter <= exit && enter <= maxT ? enter : -1.0f;
    };
    // Kept per thread to save an allocation per ray. `visit` must not start the same walk again on
    // this thread, since that would clear the stack under the outer one.
    thread_local std::vector<std::pair<const btDbvtNode*, float>> stack;
    stack.clear();
    for (const btDbvt& tree : broadphase.m_sets)
    {
        if (tree.m_root != nullptr)
        {
            if (const float t = entry(tree.m_root->volume, limit); t >= 0.0f)
            {
                stack.emplace_back(tree.m_root, t);
            }
        }
    }
    while (!stack.empty())
    {
        // Copied, not bound by reference, because pop_back destroys the entry.
        const auto [node, t] = stack.back();
        stack.pop_back();
        // The limit may have shrunk since this node was pushed. One pushed at 30 m is dropped here
        // once a hit at 12 m is known.
        if (t > limit)
        {
            continue;
        }
        // Must come before the children are read: in Bullet's node the leaf data shares its
        // storage with the child pointers.
        if (node->isleaf())
        {
            const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            limit = visit(static_cast<const btCollisionObject*>(proxy->m_clientObject), limit);
            continue;
        }
        const float tA = entry(node->childs[0]->volume, limit);
        const float tB = entry(node->childs[1]->volume, limit);
        // A negative entry means a miss, so a child that is hit goes ahead of one that is not.
        // With tA = 2 and tB = 4, B is pushed first and A last, so A is popped next and can
        // shorten the ray before B is looked at.
        const bool aFirst = tA >= 0.0f && (tB < 0.0f || tA <= tB);
        const btDbvtNode* first = aFirst ? node->childs[0] : node->childs[1];
        const btDbvtNode* second = aFirst ? node->childs[1] : node->childs[0];
        const float tFirst = aFirst ? tA : tB;
        const float tSecond = aFirst ? tB : tA;
        if (tSecond >= 0.0f)
        {
            stack.emplace_back(second, tSecond);
        }
        if (tFirst >= 0.0f)
        {
            stack.emplace_back(first, tFirst);
        }
    }
}

// Keeps the nearest hit of a sweep as a fraction of its length. Bullet reports into it through
// addSingleResult, and CapsuleCast writes its own exact hits into the same fields, so both kinds
// compete on one scale.
struct SweepCollector : btCollisionWorld::ConvexResultCallback
{
    const Impl& m;
    const QueryFilter& filter;
    const std::vector<std::uint32_t>* skip = nullptr;
    std::uint32_t hitSlot = kNoSlot;
    btVector3 hitNormal{0, 0, 0};
    btVector3 hitPoint{0, 0, 0};

    SweepCollector(const Impl& impl, const QueryFilter& f) : m(impl), filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return m.ObjectMayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
    {
        // For a compound Bullet puts the child's index into the triangle index; without shape info
        // there is no child to name, hence -1.
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        const std::uint32_t slot = m.ColliderSlotOf(r.m_hitCollisionObject, child);
        // Returning the unchanged fraction refuses the hit and leaves the sweep as long as it was.
        // ObjectMayPass let a body through as a whole, so the single collider has to be checked
        // here.
        if (slot == kNoSlot || !m.ColliderPasses(slot, filter) || r.m_hitFraction >= m_closestHitFraction)
        {
            return m_closestHitFraction;
        }
        if (skip != nullptr && std::find(skip->begin(), skip->end(), slot) != skip->end())
        {
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        hitSlot = slot;
        // The normal may come in the hit object's frame; only its rotation is applied, since a
        // direction has no position.
        hitNormal = normalInWorldSpace
                        ? r.m_hitNormalLocal
                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hitPoint = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

// Collects what a probe shape overlaps, as one contact per collider: the deepest point found, with
// the normal pointing from the obstacle towards the probe.
struct ContactCollector : btCollisionWorld::ContactResultCallback
{
    const Impl& m;
    const QueryFilter& filter;
    const btCollisionObject* probe;
    std::vector<ShapeContact> contacts;

    ContactCollector(const Impl& impl, const QueryFilter& f, const btCollisionObject* p)
        : m(impl), filter(f), probe(p)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != probe && m.ObjectMayPass(object, filter);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/,
                             int index0, const btCollisionObjectWrapper* w1, int /*part1*/,
                             int index1) override
    {
        // Bullet's distance is negative while shapes overlap, so the sign is turned. Points that
        // merely touch or are still apart are dropped.
        const float depth = -cp.getDistance();
        if (depth <= 0.0f)
        {
            return 0.0f;
        }
        // Bullet may pass the pair in either order, so the probe's side decides which object,
        // child index and normal direction to use.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const std::uint32_t slot = m.ColliderSlotOf(other, probeFirst ? index1 : index0);
        if (slot == kNoSlot || !m.ColliderPasses(slot, filter))
        {
            return 0.0f;
        }
        // The normal on B points towards A: out of the obstacle when the probe is A.
        const Vector3 normal = ToGlm(probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        const ColliderId id = m.IdOf(slot);
        for (ShapeContact& c : contacts)
        {
            // Depth and normal are replaced together: points of 0.02 and then 0.05 m on one
            // collider leave a single contact of 0.05 m with the second point's normal.
            if (c.collider == id)
            {
                if (depth > c.depth)
                {
                    c.normal = normal;
                    c.depth = depth;
                }
                return 0.0f;
            }
        }
        contacts.push_back({id, normal, depth});
        return 0.0f;
    }
};

// A shape standing upright at `at`, as the sweeps and the overlap probe place theirs.
btTransform Upright(const Vector3& at)
{
    btTransform t;
    t.setIdentity();
    t.setOrigin(ToBt(at));
    return t;
}

// The nearest hit a sweep of `length` metres collected, if any.
std::optional<RayHit> NearestHit(const Impl& m, const SweepCollector& collector, float length)
{
    if (collector.hitSlot == kNoSlot)
    {
        return std::nullopt;
    }
    RayHit hit;
    hit.collider = m.IdOf(collector.hitSlot);
    // The fraction runs over the whole move: 0.25 of an 8 m sweep is a hit at 2 m.
    hit.distance = collector.m_closestHitFraction * length;
    hit.point = ToGlm(collector.hitPoint);
    hit.normal = Normalized(ToGlm(collector.hitNormal));
    return hit;
}

std::optional<RayHit> Sweep(const Impl& m, const btConvexShape& shape, const Vector3& from, const Vector3& to,
                            const QueryFilter& filter, const std::vector<std::uint32_t>* skip)
{
    const float length = glm::length(to - from);
    // Without a length there is no direction to sweep in, so nothing is reported, not even a
    // collider the shape already overlaps.
    if (length <= 0.0f)
    {
        return std::nullopt;
    }
    SweepCollector collector(m, filter);
    collector.skip = skip;
    m.world->convexSweepTest(&shape, Upright(from), Upright(to), collector);
    return NearestHit(m, collector, length);
}

} // namespace

// Cheap first check on a whole Bullet object. For a standalone collider the answer is final; for a
// body it only says that its layer bits meet the mask. A body with bits for layers 0 and 11
// (0x801) passes a mask of layer 11 (0x800), and its colliders must still go through
// ColliderPasses one by one. Layer 13 (0x2000) rules the body out at once.
bool PhysicsWorld::Impl::ObjectMayPass(const btCollisionObject* object, const QueryFilter& filter) const
{
    const auto slot = static_cast<std::uint32_t>(object->getUserIndex());
    if (object->getUserIndex2() == kKindBody)
    {
        return (bodies[slot].layers & filter.mask) != 0;
    }
    return ColliderPasses(slot, filter);
}

bool PhysicsWorld::Impl::ColliderPasses(std::uint32_t slot, const QueryFilter& filter) const
{
    const ColliderRec& c = colliders[slot];
    // The ignored collider is matched by slot and generation, so an old id does not hide a newer
    // collider that has taken over its slot.
    return c.enabled && (filter.mask & LayerBit(c.layer)) != 0 && (filter.hitTriggers || !c.isTrigger) &&
           !(filter.ignore.slot == slot && filter.ignore.generation == c.generation);
}

std::optional<RayHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, const QueryFilter& filter) const
{
    const Vector3 dir = Normalized(direction);
    maxDistance = std::min(maxDistance, kMaxRayDistance);
    // Written as a negation so that a NaN distance is turned away too, along with zero and
    // negative ones.
    if (dir == vec3::zero || !(maxDistance > 0.0f))
    {
        return std::nullopt;
    }
    RayCollector collector(*impl_, filter, origin, dir, maxDistance, false);
    // Handing the nearest distance back as the new limit is what lets the walk skip nodes behind
    // it.
    WalkRay(impl_->broadphase, origin, dir, maxDistance,
            [&](const btCollisionObject* object, float limit)
            {
                collector.Test(object);
                return collector.hits.empty() ? limit : collector.hits.front().first.distance;
            });
    if (collector.hits.empty())
    {
        return std::nullopt;
    }
    return collector.hits.front().first;
}

std::vector<RayHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                             float maxDistance, const QueryFilter& filter) const
{
    const Vector3 dir = Normalized(direction);
    maxDistance = std::min(maxDistance, kMaxRayDistance);
    if (dir == vec3::zero || !(maxDistance > 0.0f))
    {
        return {};
    }
    RayCollector collector(*impl_, filter, origin, dir, maxDistance, true);
    // Every hit is wanted, so the ray cannot be shortened along the way and Bullet's own walk
    // does.
    impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + dir * maxDistance), collector);
    // Equal distances fall back to the serial, which gives a stable order of creation.
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const auto& x, const auto& y) {
                  return x.first.distance != y.first.distance ? x.first.distance < y.first.distance
                                                              : x.second < y.second;
              });
    std::vector<RayHit> out;
    out.reserve(collector.hits.size());
    for (const auto& h : collector.hits)
    {
        out.push_back(h.first);
    }
    return out;
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius,
                                                    const QueryFilter& filter) const
{
    const Impl& m = *impl_;
    // A negative radius counts as zero, and the query then finds colliders at the point itself.
    radius = std::max(radius, 0.0f);
    AabbCollector candidates;
    impl_->broadphase.aabbTest(ToBt(centre - Vector3(radius)), ToBt(centre + Vector3(radius)), candidates);
    std::vector<std::pair<std::uint64_t, ColliderId>> found;
    const float r2 = radius * radius;
    for (const btCollisionObject* object : candidates.found)
    {
        if (!m.ObjectMayPass(object, filter))
        {
            continue;
        }
        // The exact test compares squared distances from the centre to each shape's closest point.
        // With a radius of 2 and a closest point 1.5 m away, 2.25 <= 4 counts as touching;
        // equality counts as well.
        ForEachColliderOf(m, object,
                          [&](std::uint32_t slot)
                          {
                              if (m.ColliderPasses(slot, filter) &&
                                  glm::length2(ClosestPoint(m.PlaceCollider(slot), centre) - centre) <= r2)
                              {
                                  found.emplace_back(m.colliders[slot].serial, m.IdOf(slot));
                              }
                          });
    }
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<ColliderId> out;
    out.reserve(found.size());
    for (const auto& f : found)
    {
        out.push_back(f.second);
    }
    return out;
}

std::optional<RayHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, const QueryFilter& filter) const
{
    const Vector3 dir = Normalized(direction);
    maxDistance = std::min(maxDistance, kMaxRayDistance);
    if (dir == vec3::zero || !(maxDistance > 0.0f) || !(radius > 0.0f))
    {
        return std::nullopt;
    }
    // Like a ray starting inside a collider, a sphere that starts overlapping one passes through it.
    std::vector<std::uint32_t> skip;
    // Uses the same filter as the sweep, so colliders the sweep would refuse anyway do not
    // lengthen the skip list.
    for (const ColliderId id : OverlapSphere(origin, radius, filter))
    {
        skip.push_back(id.slot);
    }
    const btSphereShape sphere(radius);
    return Sweep(*impl_, sphere, origin, origin + dir * maxDistance, filter, &skip);
}

std::optional<RayHit> PhysicsWorld::CapsuleCast(float radius, float cylinderHeight, const Vector3& from,
                                                const Vector3& to, const QueryFilter& filter) const
{
    const Impl& m = *impl_;
    const float length = glm::length(to - from);
    if (length <= 0.0f)
    {
        return std::nullopt;
    }
    const Vector3 dir = (to - from) / length;
    // cylinderHeight is the straight part without the caps. Radius 0.4 and height 1 give a half
    // segment of 0.5 and half extents of (0.4, 0.9, 0.4); zero or less leaves a sphere.
    const float halfSegment = std::max(cylinderHeight, 0.0f) * 0.5f;
    // Characters sweep several times a frame through walls, floors, crates and each other: those
    // are worked out here exactly, and only other shapes (bodies, tilted boxes) go to Bullet.
    const Vector3 half(radius, radius + halfSegment, radius);
    const Bounds swept = Bounds::FromMinMax(glm::min(from, to) - half, glm::max(from, to) + half);
    thread_local std::vector<SweepCandidate> scratch;
    SweepCollector collector(m, filter);
    std::optional<btCapsuleShape> capsule;
    std::optional<btSphereShape> sphere;
    for (SweepCandidate& c : impl_->SweepCandidates(swept, scratch))
    {
        const btCollisionObject* object = c.object;
        // The box check is needed because a kept region returns its whole list, which can reach
        // well beyond this one move.
        if (!c.bounds.Intersects(swept) || !m.ObjectMayPass(object, filter))
        {
            continue;
        }
        m.PlaceCandidate(c);
        if (c.sweepable)
        {
            const auto hit = SweepUprightCapsule(c.shape, radius, halfSegment, from, dir, length);
            // Distances become fractions to compare with Bullet's hits: 0.5 m into a 2 m move is
            // 0.25. The strict comparison keeps the earlier candidate on a tie.
            if (hit && hit->distance / length < collector.m_closestHitFraction)
            {
                collector.m_closestHitFraction = hit->distance / length;
                // The user index can be used as a collider slot directly, since PlaceCandidate
                // marks only standalone colliders as sweepable.
                collector.hitSlot = static_cast<std::uint32_t>(object->getUserIndex());
                collector.hitNormal = ToBt(hit->normal);
                collector.hitPoint = ToBt(hit->point);
            }
            continue;
        }
        // Bullet shapes are built on first need and reused for the rest of the call, so a move
        // past plain shapes builds none.
        const btConvexShape* shape = nullptr;
        if (cylinderHeight <= 0.0f)
        {
            shape = sphere ? &*sphere : &sphere.emplace(radius);
        }
        else
        {
            shape = capsule ? &*capsule : &capsule.emplace(radius, cylinderHeight);
        }
        // Queries this one object directly, without the broadphase and its needsCollision filter,
        // which is why the object was filtered above. The collector still checks the single
        // collider and keeps the nearer hit.
        btCollisionWorld::objectQuerySingle(
            shape, Upright(from), Upright(to), const_cast<btCollisionObject*>(object),
            object->getCollisionShape(), object->getWorldTransform(), collector, 0.0f);
    }
    return NearestHit(m, collector, length);
}

std::vector<SweepCandidate>& PhysicsWorld::Impl::SweepCandidates(const Bounds& box,
                                                                 std::vector<SweepCandidate>& scratch)
{
    // Both corners inside means the whole box is inside, so the kept list covers it. That list may
    // hold objects outside `box`, and callers have to compare bounds themselves.
    if (sweepRegion && sweepRegionBounds.Contains(box.min()) && sweepRegionBounds.Contains(box.max()))
    {
        return *sweepRegionObjects;
    }
    thread_local AabbCollector found;
    found.found.clear();
    broadphase.aabbTest(ToBt(box.min()), ToBt(box.max()), found);
    // The result refers to the caller's scratch, so it holds only until that vector is filled
    // again.
    scratch.clear();
    for (const btCollisionObject* object : found.found)
    {
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        scratch.push_back({object, Bounds::FromMinMax(ToGlm(proxy->m_aabbMin), ToGlm(proxy->m_aabbMax))});
    }
    return scratch;
}

// Works out a candidate's shape on first use, so objects rejected by bounds or filter cost
// nothing. The result is kept across the sweeps of a region until `placed` is reset. Bodies get no
// shape here and are left to Bullet.
void PhysicsWorld::Impl::PlaceCandidate(SweepCandidate& c) const
{
    if (c.placed)
    {
        return;
    }
    c.placed = true;
    if (c.object->getUserIndex2() == kKindCollider)
    {
        c.shape = PlaceCollider(static_cast<std::uint32_t>(c.object->getUserIndex()));
        c.sweepable = UprightSweepable(c.shape);
    }
}

void PhysicsWorld::Impl::NoteLeafMoved(const btCollisionObject* object)
{
    const auto* proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
    if (proxy == nullptr || proxy->leaf == nullptr)
    {
        return;
    }
    if (movedLeaves.size() >= kMaxMovedLeaves)
    {
        // Kept regions that have not looked for a while walk the broadphase again.
        movedLeavesBase += movedLeaves.size();
        movedLeaves.clear();
        NoteStructureChanged();
    }
    // Stores a copy of the leaf's box as it is now. An entry's running number is movedLeavesBase
    // plus its index, which lets a kept region remember how far it has read.
    movedLeaves.emplace_back(object, proxy->leaf->volume);
}

// While it lives, capsule sweeps and clearance checks inside its box share one candidate list
// instead of walking the broadphase each time. With a valid mover the list is also kept between
// regions, in a cache under the mover's slot, and reused as long as nothing relevant has come in.
PhysicsWorld::SweepRegion::SweepRegion(PhysicsWorld& world, const Bounds& region, ColliderId mover,
                                       const QueryFilter& filter)
    : world_(world)
{
    Impl& m = *world_.impl_;
    // SweepCandidates answers from the active region, so filling a second one could hand back the
    // first one's list. For the same reason the flag is set only after the list has been filled.
    assert(!m.sweepRegion && "one sweep region at a time");
    const ColliderRec* own = m.Find(mover);
    if (own == nullptr)
    {
        m.SweepCandidates(region, m.sweepRegionScratch);
        m.sweepRegionObjects = &m.sweepRegionScratch;
        m.sweepRegionBounds = region;
        m.sweepRegion = true;
        return;
    }
    if (m.regionCaches.size() <= mover.slot)
    {
        m.regionCaches.resize(mover.slot + 1);
    }
    Impl::RegionCache& kept = m.regionCaches[mover.slot];
    const std::uint64_t movesNow = m.movedLeavesBase + m.movedLeaves.size();
    // The cache must belong to this very collider and not to an earlier one in the slot, the
    // broadphase must have the same structure, the log must still hold the moves since the last
    // look, and the new region must fit inside the kept box.
    bool valid = kept.generation == own->generation && kept.structure == m.broadphaseStructure &&
                 kept.movesSeen >= m.movedLeavesBase && kept.box.Contains(region.min()) &&
                 kept.box.Contains(region.max());
    if (valid)
    {
        // Whatever moved since came in only if its new leaf reaches the kept box.
        const btDbvtVolume box = btDbvtVolume::FromMM(ToBt(kept.box.min()), ToBt(kept.box.max()));
        // Reads only entries not seen before: with a base of 4096, 4100 seen and 10 in the log, i
        // runs from 4 to 9. One that reaches the box and may pass the filter ends the loop and
        // discards the cache.
        for (std::size_t i = kept.movesSeen - m.movedLeavesBase; valid && i < m.movedLeaves.size(); ++i)
        {
            const auto& [object, leaf] = m.movedLeaves[i];
            valid = !Intersect(leaf, box) || !m.ObjectMayPass(object, filter);
        }
    }
    if (valid)
    {
        for (SweepCandidate& c : kept.objects)
        {
            // Kept objects may have moved, even out of the box, so their bounds are read afresh
            // and their shapes are placed again on next use.
            const btBroadphaseProxy* proxy = c.object->getBroadphaseHandle();
            c.bounds = Bounds::FromMinMax(ToGlm(proxy->m_aabbMin), ToGlm(proxy->m_aabbMax));
            c.placed = false;
        }
    }
    else
    {
        kept.generation = own->generation;
        kept.structure = m.broadphaseStructure;
        // The extra room lets later regions fit as the mover walks on. Extents of (1, 1.2, 1)
        // become (1.3, 1.5, 1.3), so a region of the same size shifted by 0.2 m still lies inside.
        kept.box = Bounds{region.center, region.extents + Vector3(kKeptRegionRoom)};
        m.SweepCandidates(kept.box, kept.objects);
    }
    kept.movesSeen = movesNow;
    // Points into regionCaches, which this constructor resizes; with one region at a time the
    // pointer is not pulled away while in use.
    m.sweepRegionObjects = &kept.objects;
    m.sweepRegionBounds = kept.box;
    m.sweepRegion = true;
}

PhysicsWorld::SweepRegion::~SweepRegion()
{
    // Only the flag is cleared; the mover's cached list stays for its next region.
    world_.impl_->sweepRegion = false;
}

// A cautious test: true means each candidate the filter may pass was measured and has a gap. False
// does not mean contact, as a body or a shape that cannot be measured exactly also gives it.
bool PhysicsWorld::CapsuleSurelyClear(float radius, float cylinderHeight, const Vector3& centre,
                                      const QueryFilter& filter) const
{
    const Impl& m = *impl_;
    const float halfSegment = std::max(cylinderHeight, 0.0f) * 0.5f;
    const Bounds box{centre, Vector3(radius, radius + halfSegment, radius)};
    thread_local std::vector<SweepCandidate> scratch;
    for (SweepCandidate& c : impl_->SweepCandidates(box, scratch))
    {
        if (!c.bounds.Intersects(box) || !m.ObjectMayPass(c.object, filter))
        {
            continue;
        }
        m.PlaceCandidate(c);
        if (!c.sweepable || UprightCapsuleGap(c.shape, radius, halfSegment, centre) <= 0.0f)
        {
            return false;
        }
    }
    return true;
}

std::vector<ShapeContact> PhysicsWorld::CapsuleContacts(float radius, float cylinderHeight,
                                                        const Vector3& centre, const QueryFilter& filter)
{
    std::unique_ptr<btConvexShape> shape;
    if (cylinderHeight <= 0.0f)
    {
        shape = std::make_unique<btSphereShape>(radius);
    }
    else
    {
        shape = std::make_unique<btCapsuleShape>(radius, cylinderHeight);
    }
    // The probe is not added to the world; contactTest needs only its shape and transform. The
    // shape is declared first so that it outlives the probe pointing to it.
    btCollisionObject probe;
    probe.setCollisionShape(shape.get());
    probe.setWorldTransform(Upright(centre));
    ContactCollector collector(*impl_, filter, &probe);
    impl_->world->contactTest(&probe, collector);
    // The move is spelled out because a member of a local object is not moved implicitly on
    // return.
    return std::move(collector.contacts);
}

} // namespace mordane

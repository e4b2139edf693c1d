#pragma once
// Inside of PhysicsWorld, shared by its source files only. Nothing outside engine/physics/
// includes this: it is where Bullet lives.
#include "engine/physics/physics_world.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

static_assert(sizeof(btScalar) == sizeof(float), "the game links the single-precision Bullet");

namespace mordane
{

inline btVector3 ToBt(const Vector3& v)
{
    return {v.x, v.y, v.z};
}
inline Vector3 ToGlm(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToGlm(const btQuaternion& q)
{
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q)
{
    return btTransform(ToBt(q), ToBt(p));
}

inline constexpr std::uint32_t kNoSlot = 0xffffffffu;

// What a Bullet collision object stands for: user index 2 holds the kind, user index the slot.
enum ObjectKind : int
{
    kKindCollider = 1,
    kKindBody = 2,
};

enum class Motion : std::uint8_t
{
    Static,
    Kinematic,
    Dynamic,
};

struct ColliderRec
{
    std::uint32_t generation = 1;
    bool alive = false;
    std::uint64_t serial = 0;
    ShapeDesc shape;
    bool isTrigger = false;
    bool kinematic = false;
    bool enabled = true;
    int layer = 0;
    void* userData = nullptr;
    // The owner's pose: in the world when standalone, in the body's frame when attached.
    Vector3 position{0.0f};
    Quaternion rotation = IdentityRotation();
    std::uint32_t body = kNoSlot;
    int childIndex = -1; // place in the body's compound shape; -1 for triggers and standalone
    std::unique_ptr<btConvexShape> btShape;
    std::unique_ptr<btCollisionObject> object; // standalone colliders and triggers
    bool inWorld = false;
};

struct BodyRec
{
    std::uint32_t generation = 1;
    bool alive = false;
    std::uint64_t serial = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderId> colliders;   // every attached collider, in attach order
    std::vector<std::uint32_t> children; // solid collider slots, in compound order
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool kinematic = false;
    bool useGravity = true;
    bool enabled = true;
    bool inWorld = false;
    bool forced = false; // listed in forcedBodies
    bool movedLastStep = false;
    Vector3 pendingForce{0.0f};
    Vector3 pendingTorque{0.0f};
    Vector3 preStepVelocity{0.0f};
    LayerMask layers = 0; // union of its solid colliders' layers
    void* userData = nullptr;
};

// A pair of colliders in contact during the last tick, keyed by creation serials.
struct TrackedPair
{
    std::uint64_t keyA = 0;
    std::uint64_t keyB = 0;
    ColliderId a;
    ColliderId b;
    Vector3 relativeVelocity{0.0f};
    int pointCount = 0;
    std::array<ContactPointInfo, 4> points{};

    bool operator<(const TrackedPair& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
    bool SameAs(const TrackedPair& o) const { return keyA == o.keyA && keyB == o.keyB; }
};

// Bullet keeps contact records in pools made and touched whole with each world. Its defaults
// (4,096 of each, some 4 MB) dwarf what we use: the heaviest fights touch a dozen at once, a pile
// of 200 bodies a few hundred; past the pool Bullet takes records from the heap as usual.
inline btDefaultCollisionConstructionInfo PoolSizes()
{
    constexpr int kContactRecords = 1024;
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kContactRecords;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kContactRecords;
    return info;
}

// Something a capsule sweep may meet: its broadphase box, and its shape once worked out.
struct SweepCandidate
{
    const btCollisionObject* object = nullptr;
    Bounds bounds;
    bool placed = false;
    bool sweepable = false; // a collider of a shape the sweeps work out themselves
    PlacedShape shape;
};

struct PhysicsWorld::Impl
{
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    // Broadphase pairs: layers, and which kinds of object need contacts at all.
    struct PairFilter : btOverlapFilterCallback
    {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    PhysicsWorld& owner;
    std::vector<ColliderRec> colliders;
    std::vector<std::uint32_t> freeColliders;
    std::vector<BodyRec> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::vector<std::uint32_t> forcedBodies;
    std::uint64_t nextSerial = 1;
    std::array<LayerMask, kLayerCount> rows{};
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<ContactEvent> events;
    std::vector<TrackedPair> triggerPairs;   // sorted
    std::vector<TrackedPair> collisionPairs; // sorted
    std::vector<TrackedPair> scratchTriggers;
    std::vector<TrackedPair> scratchCollisions;
    // Level geometry made since the broadphase trees were last rebuilt, and ticks since the last.
    int staticsSinceRebuild = 0;
    int ticksSinceStatic = 0;

    // The live SweepRegion's box and what overlapped it.
    bool sweepRegion = false;
    Bounds sweepRegionBounds;
    std::vector<SweepCandidate>* sweepRegionObjects = nullptr;
    std::vector<SweepCandidate> sweepRegionScratch;
    // What a moving collider's last SweepRegion found, kept for its next ones (by its slot).
    struct RegionCache
    {
        std::uint32_t generation = 0;
        Bounds box;
        std::uint64_t structure = 0; // broadphaseStructure when found
        std::uint64_t movesSeen = 0; // leaf moves looked at so far
        std::vector<SweepCandidate> objects;
    };
    std::vector<RegionCache> regionCaches;
    // Objects added to or removed from the broadphase so far, and the boxes leaves were moved to
    // since movedLeavesBase: what tells a kept region that something new may have come in.
    std::uint64_t broadphaseStructure = 0;
    std::vector<std::pair<const btCollisionObject*, btDbvtVolume>> movedLeaves;
    std::uint64_t movedLeavesBase = 0;
    void NoteStructureChanged() { ++broadphaseStructure; }
    void NoteLeafMoved(const btCollisionObject* object);

    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter pairFilter;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    // ---- lookups ----
    ColliderRec* Find(ColliderId id);
    const ColliderRec* Find(ColliderId id) const;
    BodyRec* Find(BodyId id);
    const BodyRec* Find(BodyId id) const;
    ColliderId IdOf(std::uint32_t slot) const { return {slot, colliders[slot].generation}; }
    BodyId BodyIdOf(std::uint32_t slot) const { return {slot, bodies[slot].generation}; }
    // The collider a Bullet object stands for; `childIndex` picks within a body's shape.
    std::uint32_t ColliderSlotOf(const btCollisionObject* object, int childIndex) const;
    Motion MotionOf(const btCollisionObject* object) const;
    LayerMask LayersOf(const btCollisionObject* object) const;
    bool IsTriggerObject(const btCollisionObject* object) const;
    bool LayersMeet(LayerMask a, LayerMask b) const;
    // Quick test of a Bullet object against a query filter before looking at its colliders.
    bool ObjectMayPass(const btCollisionObject* object, const QueryFilter& filter) const;
    bool ColliderPasses(std::uint32_t slot, const QueryFilter& filter) const;
    PlacedShape PlaceCollider(std::uint32_t slot) const;
    // What a capsule's sweep or rest in `box` may meet: the live SweepRegion's list when `box`
    // lies inside it, else a fresh walk of the broadphase into `scratch`.
    std::vector<SweepCandidate>& SweepCandidates(const Bounds& box, std::vector<SweepCandidate>& scratch);
    void PlaceCandidate(SweepCandidate& c) const;
    Vector3 ColliderVelocity(std::uint32_t slot) const;

    // ---- membership ----
    void AddToWorld(std::uint32_t slot);
    void RemoveFromWorld(std::uint32_t slot);
    void RefreshCollider(std::uint32_t slot);
    void AddBodyToWorld(std::uint32_t slot);
    void RemoveBodyFromWorld(std::uint32_t slot);
    void RefreshBody(std::uint32_t slot);
    void ApplyStandaloneFlags(ColliderRec& c);
    void UpdateStandaloneTransform(ColliderRec& c);
    void RebuildBodyShape(std::uint32_t slot);
    void UpdateBodyMass(BodyRec& b);
    void DetachFromBody(std::uint32_t colliderSlot);
    // False when no body in the world could be woken: then moving colliders need not look.
    bool MayWakeBodies() const;
    void WakeBodiesNear(const Bounds& bounds);
    void ForgetPairs(std::uint64_t serial);

    // ---- stepping ----
    static void PreTick(btDynamicsWorld* world, btScalar timeStep);
    static void PostTick(btDynamicsWorld* world, btScalar timeStep);
    void ApplyPendingForces();
    void FollowBodies();
    void ScanContacts();
};

std::unique_ptr<btConvexShape> MakeBulletShape(const ShapeDesc& shape);

// Record slots: a retired slot's generation moves on, so old ids stop finding it.
template <class Rec, class Id> Rec* FindIn(std::vector<Rec>& recs, Id id)
{
    if (id.generation == 0 || id.slot >= recs.size())
    {
        return nullptr;
    }
    Rec& r = recs[id.slot];
    return r.alive && r.generation == id.generation ? &r : nullptr;
}

template <class Rec> std::uint32_t TakeSlot(std::vector<Rec>& recs, std::vector<std::uint32_t>& freeSlots)
{
    if (!freeSlots.empty())
    {
        const std::uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    recs.emplace_back();
    return static_cast<std::uint32_t>(recs.size() - 1);
}

template <class Rec> void RetireSlot(Rec& r, std::uint32_t slot, std::vector<std::uint32_t>& freeSlots)
{
    r.alive = false;
    r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    freeSlots.push_back(slot);
}

// Our drag shrinks velocity by 1 / (1 + drag x step) each fixed step; Bullet's damping d shrinks
// it by (1 - d)^seconds. Same effect at the fixed step.
inline float DampingFromDrag(float drag)
{
    if (drag <= 0.0f)
    {
        return 0.0f;
    }
    const float perStep = 1.0f / (1.0f + drag * PhysicsWorld::kFixedStep);
    return Clamp01(1.0f - std::pow(perStep, 1.0f / PhysicsWorld::kFixedStep));
}

} // namespace mordane

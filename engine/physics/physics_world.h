#pragma once
// The physics world: Bullet's dynamics world behind our own ids, with no knowledge of game
// objects. Colliders (box, sphere, capsule with a local offset) stand alone as static level
// geometry or triggers, or belong to a rigid body and move with it. Layers 0-31 and a 32x32
// matrix decide which colliders meet. Step() runs fixed 1/60 s ticks; after each tick the trigger
// and collision contacts that started, stayed or ended are appended to events().
#include "engine/core/math.h"
#include "engine/physics/bounds.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/shape_geometry.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace mordane
{

// Ids are a slot and a generation: an id of a destroyed collider or body stays invalid.
struct ColliderId
{
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // 0: no collider

    bool operator==(const ColliderId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

struct BodyId
{
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // 0: no body

    bool operator==(const BodyId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

struct ColliderDesc
{
    ShapeDesc shape;
    bool isTrigger = false;
    // Moved by code every frame (characters): meets static triggers like a kinematic body does.
    bool kinematic = false;
    int layer = layers::kDefault;
    Vector3 position{0.0f}; // the owner's world pose
    Quaternion rotation = IdentityRotation();
    void* userData = nullptr;
};

struct BodyDesc
{
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;         // 1/s: velocity shrinks by 1 / (1 + drag x step) each step
    float angularDrag = 0.05f; // the same for spin
    Vector3 position{0.0f};
    Quaternion rotation = IdentityRotation();
    Vector3 velocity{0.0f};
    Vector3 angularVelocity{0.0f};
    void* userData = nullptr;
};

struct RayHit
{
    ColliderId collider;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

struct QueryFilter
{
    LayerMask mask = kAllLayers;
    bool hitTriggers = false;
    ColliderId ignore; // e.g. the caster's own capsule
};

// A shape pushed into a collider: move it `depth` along `normal` (out of the collider) to free it.
struct ShapeContact
{
    ColliderId collider;
    Vector3 normal{0.0f};
    float depth = 0.0f;
};

enum class ContactEventType : std::uint8_t
{
    TriggerEnter,
    TriggerStay, // every tick after the enter while the two still overlap
    TriggerExit,
    CollisionEnter,
};

struct ContactPointInfo
{
    Vector3 point{0.0f};
    Vector3 normal{0.0f}; // from b towards a
    float separation = 0.0f;
};

struct ContactEvent
{
    ContactEventType type = ContactEventType::TriggerEnter;
    ColliderId a; // trigger events: the trigger (the older collider when both are)
    ColliderId b;
    Vector3 relativeVelocity{0.0f}; // velocity of a minus velocity of b, before the tick
    int pointCount = 0;
    std::array<ContactPointInfo, 4> points{};
};

class PhysicsWorld
{
  public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    // Ticks at most per Step(); a longer frame loses the rest of its time.
    static constexpr int kMaxSubSteps = 8;
    static constexpr float kMaxRayDistance = 1.0e5f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    // The matrix is symmetric; every pair collides until told otherwise.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;
    // Layers that colliders on `layer` meet.
    LayerMask CollisionMask(int layer) const;

    // ---- colliders ----
    ColliderId CreateCollider(const ColliderDesc& desc);
    // Contacts with it end silently: no exit event.
    void DestroyCollider(ColliderId id);
    bool IsValid(ColliderId id) const;
    // The owner's pose: world for a standalone collider, ignored while attached to a body.
    void SetColliderPose(ColliderId id, const Vector3& position, const Quaternion& rotation);
    void SetColliderShape(ColliderId id, const ShapeDesc& shape);
    void SetColliderTrigger(ColliderId id, bool isTrigger);
    void SetColliderLayer(ColliderId id, int layer);
    // A disabled collider leaves the world (queries, contacts) but keeps its settings.
    void SetColliderEnabled(ColliderId id, bool enabled);
    // Joins a body at `localPosition/localRotation` of the body's frame; BodyId{} makes it
    // standalone again at its current world pose. Solid colliders become part of the body's
    // shape; triggers ride along.
    void AttachCollider(ColliderId id, BodyId body, const Vector3& localPosition = vec3::zero,
                        const Quaternion& localRotation = IdentityRotation());
    BodyId ColliderBody(ColliderId id) const;
    bool ColliderIsTrigger(ColliderId id) const;
    int ColliderLayer(ColliderId id) const;
    void* ColliderUserData(ColliderId id) const;
    PlacedShape ColliderPlacedShape(ColliderId id) const;
    Bounds ColliderBounds(ColliderId id) const;
    // Creation order; what OverlapSphere sorts by.
    std::uint64_t ColliderSerial(ColliderId id) const;

    // ---- rigid bodies ----
    BodyId CreateBody(const BodyDesc& desc);
    // Its colliders stay behind as standalone ones at their current poses.
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    void SetBodyEnabled(BodyId id, bool enabled);
    void SetBodyPose(BodyId id, const Vector3& position, const Quaternion& rotation);
    Vector3 BodyPosition(BodyId id) const;
    Quaternion BodyRotation(BodyId id) const;
    Vector3 BodyVelocity(BodyId id) const;
    void SetBodyVelocity(BodyId id, const Vector3& velocity);
    Vector3 BodyAngularVelocity(BodyId id) const;
    void SetBodyAngularVelocity(BodyId id, const Vector3& angularVelocity);
    float BodyMass(BodyId id) const;
    void SetBodyMass(BodyId id, float mass);
    bool BodyIsKinematic(BodyId id) const;
    void SetBodyKinematic(BodyId id, bool kinematic);
    bool BodyUsesGravity(BodyId id) const;
    void SetBodyUseGravity(BodyId id, bool useGravity);
    void SetBodyDrag(BodyId id, float drag, float angularDrag);
    bool BodyIsSleeping(BodyId id) const;
    void WakeBody(BodyId id);
    void SleepBody(BodyId id);
    void* BodyUserData(BodyId id) const;
    const std::vector<ColliderId>& BodyColliders(BodyId id) const;
    // Moved by the last Step() (awake and dynamic): the ones whose pose is worth writing back.
    bool BodyMovedLastStep(BodyId id) const;

    void AddForce(BodyId id, const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyId id, const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId id, const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `centre`: the force falls off linearly from full at the centre to nothing at
    // `radius` (radius 0: full force at any distance), measured to the nearest point of the body's
    // colliders; the push points from the centre lowered by `upwardsModifier` to that point, so a
    // positive modifier lifts. Nothing happens beyond the radius.
    void AddExplosionForce(BodyId id, float force, const Vector3& centre, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // ---- stepping ----
    // Adds `deltaSeconds` of game time and runs the fixed ticks that are due; returns how many ran.
    // Clears events() first.
    int Step(float deltaSeconds);
    const std::vector<ContactEvent>& events() const;

    // ---- queries ----
    // The nearest collider the ray enters; a ray starting inside a collider passes out of it.
    std::optional<RayHit> Raycast(const Vector3& origin, const Vector3& direction,
                                  float maxDistance = kMaxRayDistance, const QueryFilter& filter = {}) const;
    // Every collider on the line, nearest first.
    std::vector<RayHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                   float maxDistance = kMaxRayDistance, const QueryFilter& filter = {}) const;
    // Every collider that touches the sphere (distance <= radius), in creation order.
    std::vector<ColliderId> OverlapSphere(const Vector3& centre, float radius,
                                          const QueryFilter& filter = {}) const;
    // A sphere swept along a line; the hit point is where it touches first. Colliders the sphere
    // overlaps at the start are passed through.
    std::optional<RayHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                     float maxDistance = kMaxRayDistance,
                                     const QueryFilter& filter = {}) const;
    // While one is alive, capsule sweeps that stay inside its region test only what overlapped
    // the region when it was made: one walk of the broadphase for a whole character move. Nothing
    // else may be added, moved or removed while it lives; one at a time. Given the collider that
    // moves (a character's own capsule), what it found is kept for that collider's next moves
    // and walked for again only when something the filter lets through has come near.
    class SweepRegion
    {
      public:
        SweepRegion(PhysicsWorld& world, const Bounds& region, ColliderId mover = {},
                    const QueryFilter& filter = {});
        ~SweepRegion();
        SweepRegion(const SweepRegion&) = delete;
        SweepRegion& operator=(const SweepRegion&) = delete;

      private:
        PhysicsWorld& world_;
    };

    // An upright capsule (sphere centres `cylinderHeight` apart) swept from `from` to `to`.
    std::optional<RayHit> CapsuleCast(float radius, float cylinderHeight, const Vector3& from,
                                      const Vector3& to, const QueryFilter& filter = {}) const;
    // True when an upright capsule at `centre` is known to touch nothing the filter lets
    // through; false when it may (then CapsuleContacts says what).
    bool CapsuleSurelyClear(float radius, float cylinderHeight, const Vector3& centre,
                            const QueryFilter& filter = {}) const;
    // Colliders an upright capsule at `centre` is pushed into, with the way out of each.
    std::vector<ShapeContact> CapsuleContacts(float radius, float cylinderHeight, const Vector3& centre,
                                              const QueryFilter& filter = {});
    // Every collider and body currently in the world.
    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;

    // The inside, for the world's own source files (physics_world_impl.h).
    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace mordane

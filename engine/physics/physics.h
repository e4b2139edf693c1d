#pragma once
// The scene's physics queries and settings, on the current engine's world. Queries see colliders
// where the last physics step left them; call SyncTransforms() first to see moves made since.
#include "engine/core/math.h"
#include "engine/physics/physics_layers.h"

#include <limits>
#include <vector>

namespace mordane
{

class Collider;
class PhysicsSystem;
class PhysicsWorld;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction
{
    UseGlobal, // Physics::queriesHitTriggers decides
    Ignore,
    Collide,
};

struct RaycastHit
{
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Transform* transform = nullptr; // the collider's
    Rigidbody* rigidbody = nullptr; // the body the collider belongs to, if any
};

class Physics
{
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Read at every step.
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    // What queries do with triggers when told UseGlobal.
    static inline bool queriesHitTriggers = false;

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider on the line, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
               LayerMask layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching the sphere, in the order the colliders were made.
    static std::vector<Collider*>
    OverlapSphere(const Vector3& position, float radius, LayerMask layerMask = kAllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether colliders on layers a and b meet (both ways); every pair does until told otherwise.
    static void SetLayerCollision(int a, int b, bool collide);
    static bool GetLayerCollision(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) { SetLayerCollision(a, b, !ignore); }

    // Brings every collider and body to its transform now.
    static void SyncTransforms();

    static PhysicsSystem& System();
    static PhysicsWorld& World();
};

} // namespace mordane

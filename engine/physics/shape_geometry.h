#pragma once
// The three collider shapes and the exact tests the queries run on them once the broadphase has
// picked the candidates: closest point, ray entry, bounds. Sizes are world units.
#include "engine/core/math.h"
#include "engine/physics/bounds.h"

#include <cstdint>
#include <optional>

namespace mordane
{

enum class ShapeType : std::uint8_t
{
    Box,
    Sphere,
    Capsule,
};

// A shape in its owner's frame (the owner's scale already applied to the sizes).
struct ShapeDesc
{
    ShapeType type = ShapeType::Box;
    Vector3 center{0.0f};                     // offset from the owner's origin, owner axes
    Quaternion rotation = IdentityRotation(); // turns the capsule's Y axis to its direction
    Vector3 halfExtents{0.5f};                // box
    float radius = 0.5f;                      // sphere, capsule
    float height = 2.0f;                      // capsule, end to end; never less than 2 x radius

    bool operator==(const ShapeDesc&) const = default;

    static ShapeDesc Box(const Vector3& halfExtents, const Vector3& center = vec3::zero);
    static ShapeDesc Sphere(float radius, const Vector3& center = vec3::zero);
    // Capsule along the owner's Y axis unless `rotation` turns it.
    static ShapeDesc Capsule(float radius, float height, const Vector3& center = vec3::zero,
                             const Quaternion& rotation = IdentityRotation());
};

// A shape placed in the world.
struct PlacedShape
{
    ShapeType type = ShapeType::Box;
    Vector3 position{0.0f};
    Quaternion rotation = IdentityRotation();
    Vector3 halfExtents{0.5f};
    float radius = 0.5f;
    float halfSegment = 0.0f; // capsule: half the distance between its two sphere centres

    Vector3 axis() const { return rotation * vec3::up; }
};

PlacedShape Place(const ShapeDesc& shape, const Vector3& ownerPosition, const Quaternion& ownerRotation);

// The point of the solid shape nearest to `p`: `p` itself when inside.
Vector3 ClosestPoint(const PlacedShape& shape, const Vector3& p);

struct ShapeRayHit
{
    float distance = 0.0f;
    Vector3 normal{0.0f};
};

// Where a ray starting outside enters the shape within maxDistance; a ray starting inside never
// hits. `direction` is a unit vector.
std::optional<ShapeRayHit> RaycastShape(const PlacedShape& shape, const Vector3& origin,
                                        const Vector3& direction, float maxDistance);

// Where an upright capsule (sphere centres halfSegment above and below its centre), swept from
// `origin` along the unit `direction`, first touches the shape within maxDistance; `point` is on
// the shape, `normal` points out of it. Touching or overlapping at the start is a hit at 0 when it
// moves in, none when it moves along or away. Only for shapes UprightSweepable says yes to.
struct ShapeSweepHit
{
    float distance = 0.0f;
    Vector3 normal{0.0f};
    Vector3 point{0.0f};
};
std::optional<ShapeSweepHit> SweepUprightCapsule(const PlacedShape& shape, float radius, float halfSegment,
                                                 const Vector3& origin, const Vector3& direction,
                                                 float maxDistance);
// How far apart an upright capsule at `centre` and the shape are; 0 or less when they touch.
float UprightCapsuleGap(const PlacedShape& shape, float radius, float halfSegment, const Vector3& centre);
// Boxes turned about the vertical only, upright capsules and spheres: the shapes an upright capsule
// sweep is worked out for exactly (the level's walls, floors and crates, and other characters).
bool UprightSweepable(const PlacedShape& shape);

// An upright capsule whose sphere centres span heights that overlap these meets the shape side
// on, with a level normal, wherever it stands beside it: a box turned about the vertical over its
// whole height, an upright capsule over its segment, a sphere at its centre. Empty for others.
struct HeightSpan
{
    float low = 0.0f;
    float high = 0.0f;
};
std::optional<HeightSpan> UprightSides(const PlacedShape& shape);

Bounds ShapeBounds(const PlacedShape& shape);

} // namespace mordane

/*
 * Answers three geometric questions about boxes, spheres and capsules: the nearest point, where a
 * ray enters, and the enclosing bounds. A description in its owner's frame first goes through
 * Place, which yields a world-space shape with non-negative sizes and a unit rotation; the queries
 * rely on both. Each query then switches on the shape type, and the ray query hands boxes and
 * capsules to their own helpers. Nothing is kept between calls.
 */
#include "engine/physics/shape_geometry.h"

#include <cmath>
#include <limits>

namespace mordane
{
namespace
{

// Below this a ray counts as parallel to a pair of box faces or to the capsule's axis, and the
// division is skipped.
constexpr float kParallelEpsilon = 1e-8f;

// Projects p on the line and clamps to the ends: for a (0,0,0), b (2,0,0), p (3,1,0), t is 6/4,
// clamped to 1, giving b. A zero-length segment, as in a capsule no taller than its diameter,
// returns a before the division.
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p)
{
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= 0.0f)
    {
        return a;
    }
    const float t = Clamp01(glm::dot(p - a, ab) / len2);
    return a + ab * t;
}

// Entry distance of a ray into a sphere; nothing when the ray starts inside or misses.
std::optional<float> RaySphere(const Vector3& centre, float radius, const Vector3& origin, const Vector3& dir)
{
    const Vector3 oc = origin - centre;
    // With a unit dir the hit solves t*t + 2bt + c = 0. Five units from the centre of a unit
    // sphere, aimed at it: b = -5, c = 24, h = 1, so t = 4.
    const float b = glm::dot(oc, dir);
    const float c = glm::dot(oc, oc) - radius * radius;
    if (c <= 0.0f)
    {
        return std::nullopt;
    }
    const float h = b * b - c;
    // A positive b means the ray is moving away from the centre, so both roots lie behind the
    // origin.
    if (h < 0.0f || b > 0.0f)
    {
        return std::nullopt;
    }
    return -b - std::sqrt(h);
}

std::optional<ShapeRayHit> RayBox(const PlacedShape& s, const Vector3& origin, const Vector3& dir,
                                  float maxDistance)
{
    // Slab test in the box's own frame. A rotation keeps lengths, so the distances found here are
    // also world distances.
    const Quaternion inv = glm::inverse(s.rotation);
    const Vector3 o = inv * (origin - s.position);
    const Vector3 d = inv * dir;
    const Vector3& h = s.halfExtents;
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z)
    {
        return std::nullopt;
    }
    // The ray is inside the box from the last slab entered to the first slab left; a miss shows as
    // tEnter passing tExit.
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::fabs(d[axis]) < kParallelEpsilon)
        {
            // A parallel ray never crosses this pair of faces, so it must already lie between
            // them.
            if (std::fabs(o[axis]) > h[axis])
            {
                return std::nullopt;
            }
            continue;
        }
        const float inv1 = 1.0f / d[axis];
        float t0 = (-h[axis] - o[axis]) * inv1;
        float t1 = (h[axis] - o[axis]) * inv1;
        float sign = -1.0f; // entering through the negative face
        // Travelling towards negative values meets the positive face first.
        if (t0 > t1)
        {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > tEnter)
        {
            tEnter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit)
        {
            return std::nullopt;
        }
    }
    // No axis is set when the direction is near zero on all three; a negative entry means the box
    // lies behind the origin.
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance)
    {
        return std::nullopt;
    }
    Vector3 n(0.0f);
    n[enterAxis] = enterSign;
    return ShapeRayHit{tEnter, s.rotation * n};
}

std::optional<ShapeRayHit> RayCapsule(const PlacedShape& s, const Vector3& origin, const Vector3& dir,
                                      float maxDistance)
{
    const Vector3 axis = s.axis();
    const Vector3 pa = s.position - axis * s.halfSegment;
    const Vector3 pb = s.position + axis * s.halfSegment;
    const float r = s.radius;
    // Must come before the surface tests, which assume an outside start.
    if (glm::length2(origin - ClosestOnSegment(pa, pb, origin)) <= r * r)
    {
        return std::nullopt;
    }
    float best = std::numeric_limits<float>::infinity();
    Vector3 bestNormal(0.0f);
    // The lateral surface between the two caps.
    const Vector3 ba = pb - pa;
    const Vector3 oa = origin - pa;
    const float baba = glm::dot(ba, ba);
    if (baba > 0.0f)
    {
        const float bard = glm::dot(ba, dir);
        const float baoa = glm::dot(ba, oa);
        // This is baba times the squared sine of the angle between ray and axis. Near zero the ray
        // runs along the axis and can enter only through a cap.
        const float a = baba - bard * bard;
        if (a > kParallelEpsilon * baba)
        {
            const float b = baba * glm::dot(dir, oa) - baoa * bard;
            const float c = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
            const float h = b * b - a * c;
            if (h >= 0.0f)
            {
                const float t = (-b - std::sqrt(h)) / a;
                // Position of the hit along the axis, scaled so that 0 is pa and baba is pb;
                // beyond either end the caps decide.
                const float y = baoa + t * bard;
                if (t >= 0.0f && y > 0.0f && y < baba)
                {
                    best = t;
                    const Vector3 p = origin + dir * t;
                    bestNormal = Normalized(p - (pa + ba * (y / baba)));
                }
            }
        }
    }
    // The parts of the cap spheres buried inside the capsule do no harm: a ray reaching them has
    // already entered the surface earlier, and the smaller distance wins.
    for (const Vector3& centre : {pa, pb})
    {
        if (auto t = RaySphere(centre, r, origin, dir); t && *t < best)
        {
            best = *t;
            bestNormal = Normalized(origin + dir * *t - centre);
        }
    }
    // A miss leaves best infinite, so any finite maxDistance rejects it here.
    if (best > maxDistance)
    {
        return std::nullopt;
    }
    return ShapeRayHit{best, bestNormal};
}

} // namespace

ShapeDesc ShapeDesc::Box(const Vector3& halfExtents, const Vector3& center)
{
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}

ShapeDesc ShapeDesc::Sphere(float radius, const Vector3& center)
{
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

ShapeDesc ShapeDesc::Capsule(float radius, float height, const Vector3& center, const Quaternion& rotation)
{
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = std::max(height, 2.0f * radius);
    s.center = center;
    s.rotation = rotation;
    return s;
}

PlacedShape Place(const ShapeDesc& shape, const Vector3& ownerPosition, const Quaternion& ownerRotation)
{
    PlacedShape p;
    p.type = shape.type;
    p.position = ownerPosition + ownerRotation * shape.center;
    p.rotation = glm::normalize(ownerRotation * shape.rotation);
    // ClosestPoint clamps between -halfExtents and halfExtents, which needs the lower bound not to
    // exceed the upper.
    p.halfExtents = glm::abs(shape.halfExtents);
    p.radius = std::fabs(shape.radius);
    // Height includes both caps: height 2 and radius 0.5 leave 0.5 on each side of the middle.
    p.halfSegment = std::max(0.0f, 0.5f * shape.height - p.radius);
    return p;
}

Vector3 ClosestPoint(const PlacedShape& s, const Vector3& p)
{
    switch (s.type)
    {
    case ShapeType::Box:
    {
        const Vector3 local = glm::inverse(s.rotation) * (p - s.position);
        const Vector3 clamped = glm::clamp(local, -s.halfExtents, s.halfExtents);
        return s.position + s.rotation * clamped;
    }
    case ShapeType::Sphere:
    {
        const Vector3 d = p - s.position;
        const float len = glm::length(d);
        // Past the first test len exceeds a non-negative radius, so the division never meets zero.
        return len <= s.radius ? p : s.position + d * (s.radius / len);
    }
    case ShapeType::Capsule:
    {
        const Vector3 axis = s.axis();
        const Vector3 onSegment =
            ClosestOnSegment(s.position - axis * s.halfSegment, s.position + axis * s.halfSegment, p);
        const Vector3 d = p - onSegment;
        const float len = glm::length(d);
        return len <= s.radius ? p : onSegment + d * (s.radius / len);
    }
    }
    return p;
}

std::optional<ShapeRayHit> RaycastShape(const PlacedShape& s, const Vector3& origin, const Vector3& direction,
                                        float maxDistance)
{
    switch (s.type)
    {
    case ShapeType::Box:
        return RayBox(s, origin, direction, maxDistance);
    case ShapeType::Sphere:
    {
        const auto t = RaySphere(s.position, s.radius, origin, direction);
        if (!t || *t > maxDistance)
        {
            return std::nullopt;
        }
        return ShapeRayHit{*t, Normalized(origin + direction * *t - s.position)};
    }
    case ShapeType::Capsule:
        return RayCapsule(s, origin, direction, maxDistance);
    }
    return std::nullopt;
}

Bounds ShapeBounds(const PlacedShape& s)
{
    switch (s.type)
    {
    case ShapeType::Box:
    {
        const glm::mat3 m = glm::mat3_cast(s.rotation);
        // Absolute columns add up the reach of each box axis: a unit half-extent cube turned 45
        // degrees about Y reaches about 1.414 in x and z.
        const glm::mat3 a(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2]));
        return {s.position, a * s.halfExtents};
    }
    case ShapeType::Sphere:
        return {s.position, Vector3(s.radius)};
    case ShapeType::Capsule:
        return {s.position, glm::abs(s.axis()) * s.halfSegment + Vector3(s.radius)};
    }
    return {s.position, Vector3(0.0f)};
}

} // namespace mordane

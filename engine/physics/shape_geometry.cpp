/*
 * Places box, sphere and capsule descriptions in the world and answers distance, ray, sweep and
 * bounds queries on them. Place turns an owner-relative ShapeDesc into a PlacedShape with
 * non-negative sizes, which the queries then take. Sweeps reuse the ray tests: the moving capsule
 * shrinks to its centre point, the shape grows by the capsule's size, and a ray is cast at the
 * result. The sweep and gap functions don't check the shape's tilt, so callers ask
 * UprightSweepable first. Nothing is remembered between calls.
 */
#include "engine/physics/shape_geometry.h"

#include <cmath>
#include <limits>

namespace mordane
{
namespace
{

// Compared with several kinds of quantity below: a direction component, a squared sine, a squared
// horizontal length and a plain distance. Changing it moves all those cut-offs at once.
constexpr float kParallelEpsilon = 1e-8f;

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p)
{
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A sphere-like capsule has both ends at one point; returning here avoids dividing by zero.
    if (len2 <= 0.0f)
    {
        return a;
    }
    // The projection as a fraction of the segment, held to its ends: on a segment of length 4, a
    // point 6 along gives 1.5, clamped to 1, so the answer is b.
    const float t = Clamp01(glm::dot(p - a, ab) / len2);
    return a + ab * t;
}

// Entry distance of a ray into a sphere; nothing when the ray starts inside or misses.
std::optional<float> RaySphere(const Vector3& centre, float radius, const Vector3& origin, const Vector3& dir)
{
    const Vector3 oc = origin - centre;
    // With a unit `dir`, b is minus the distance along the ray to the point nearest the centre, so
    // a positive b means the sphere lies behind. Radius 1, origin 3 in front: b = -3, c = 9 - 1 =
    // 8, h = 1, and the entry is at 3 - 1 = 2.
    const float b = glm::dot(oc, dir);
    const float c = glm::dot(oc, oc) - radius * radius;
    if (c <= 0.0f)
    {
        return std::nullopt;
    }
    const float h = b * b - c;
    if (h < 0.0f || b > 0.0f)
    {
        return std::nullopt;
    }
    return -b - std::sqrt(h);
}

// Slab test in the box's own frame: the ray is inside the box where its three per-axis intervals
// overlap, so the entry is the latest of the entries and the exit the earliest of the exits. The
// axis that gave the latest entry also gives the face normal.
std::optional<ShapeRayHit> RayBox(const PlacedShape& s, const Vector3& origin, const Vector3& dir,
                                  float maxDistance)
{
    const Quaternion inv = glm::inverse(s.rotation);
    const Vector3 o = inv * (origin - s.position);
    const Vector3 d = inv * dir;
    const Vector3& h = s.halfExtents;
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z)
    {
        return std::nullopt;
    }
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A ray parallel to this pair of faces never crosses them: it misses if it runs outside
        // them, otherwise this axis sets no limit. Skipping it also avoids dividing by zero.
        if (std::fabs(d[axis]) < kParallelEpsilon)
        {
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
        // A ray going the negative way meets the positive face first. With h = 1, o = 3, d = -1:
        // t0 = 4 and t1 = 2, swapped to enter at 2 through the +1 face.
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
    // The origin is known to be outside, so a negative entry means the box is behind the ray.
    // enterAxis stays -1 when the direction is near zero on all three axes.
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance)
    {
        return std::nullopt;
    }
    Vector3 n(0.0f);
    n[enterAxis] = enterSign;
    return ShapeRayHit{tEnter, s.rotation * n};
}

// Takes the nearest entry among the side of the cylinder and the two end spheres. `dir` must be a
// unit vector, as both the quadratic and RaySphere leave out its squared length.
std::optional<ShapeRayHit> RayCapsule(const PlacedShape& s, const Vector3& origin, const Vector3& dir,
                                      float maxDistance)
{
    const Vector3 axis = s.axis();
    const Vector3 pa = s.position - axis * s.halfSegment;
    const Vector3 pb = s.position + axis * s.halfSegment;
    const float r = s.radius;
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
        const float a = baba - bard * bard;
        // a / baba is the squared sine of the angle between ray and axis. Near zero the ray runs
        // along the axis and can enter only through a cap, so the division by a is skipped.
        if (a > kParallelEpsilon * baba)
        {
            // The quadratic is scaled by baba to save normalizing the axis. Upright capsule,
            // radius 0.5, half segment 1, ray from x = -3 along +x: a = 4, b = -12, c = 35, h = 4,
            // so t = (12 - 2) / 4 = 2.5, where the surface is at x = -0.5.
            const float b = baba * glm::dot(dir, oa) - baoa * bard;
            const float c = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
            const float h = b * b - a * c;
            if (h >= 0.0f)
            {
                const float t = (-b - std::sqrt(h)) / a;
                const float y = baoa + t * bard;
                // y is the hit's position along the axis times the squared... length scale: 0 at
                // pa and baba at pb. Outside that range the infinite cylinder was hit beyond the
                // segment, and the caps decide.
                if (t >= 0.0f && y > 0.0f && y < baba)
                {
                    best = t;
                    const Vector3 p = origin + dir * t;
                    bestNormal = Normalized(p - (pa + ba * (y / baba)));
                }
            }
        }
    }
    // Whole spheres are tested, not half ones: the inner half lies within the capsule, so a ray
    // reaching it has already entered by the side at a smaller distance.
    for (const Vector3& centre : {pa, pb})
    {
        if (auto t = RaySphere(centre, r, origin, dir); t && *t < best)
        {
            best = *t;
            bestNormal = Normalized(origin + dir * *t - centre);
        }
    }
    if (best > maxDistance)
    {
        return std::nullopt;
    }
    return ShapeRayHit{best, bestNormal};
}

// Closer than this at the start counts as touching.
constexpr float kTouchDistance = 1.0e-3f;
// A move this little into a touching shape counts as along it.
constexpr float kAlongEpsilon = 1.0e-6f;
// Sizes below this are this (as the sweeps' own shapes have them).
constexpr float kMinSweepSize = 1.0e-3f;
// How near the vertical an axis must lie to count as upright.
constexpr float kUprightCos = 1.0f - 1.0e-5f;

// Turns a capsule's axis from the vertical to x, y and z.
const Quaternion kEdgeTurns[3] = {glm::angleAxis(-0.5f * kPi, Vector3(0.0f, 0.0f, 1.0f)), IdentityRotation(),
                                  glm::angleAxis(0.5f * kPi, Vector3(1.0f, 0.0f, 0.0f))};

// The capsule swept against a shape is the shape grown by the capsule: a point swept against the
// grown shape. Touching at the start is a hit only when moving in.
std::optional<ShapeSweepHit> TouchingAtStart(const Vector3& normal, const Vector3& dir)
{
    // Resting contact and sliding along the surface must not stop the move, or a capsule touching
    // a wall could never travel beside it. Both vectors have to be in the same frame; the caller
    // fills in the contact point.
    if (glm::dot(dir, normal) < -kAlongEpsilon)
    {
        return ShapeSweepHit{0.0f, normal, vec3::zero};
    }
    return std::nullopt;
}

// The upright capsule against a box turned about the vertical, in the box's frame: the box grown
// by the capsule's segment is a taller box, and that grown by the radius a rounded box.
std::optional<ShapeSweepHit> SweepBox(const PlacedShape& s, float radius, float halfSegment,
                                      const Vector3& origin, const Vector3& dir, float maxDistance)
{
    // The rest runs in the box's frame. Since the box is turned about the vertical only, its Y
    // axis stays vertical and the capsule's segment can simply be added to the Y half extent.
    const Quaternion inv = glm::inverse(s.rotation);
    const Vector3 o = inv * (origin - s.position);
    const Vector3 d = inv * dir;
    const Vector3 real = glm::max(s.halfExtents, Vector3(kMinSweepSize));
    const Vector3 core = real + Vector3(0.0f, halfSegment, 0.0f);
    // Steps back from the capsule's centre by its radius, then clamps to the ungrown box to take
    // off the added segment. Box half extents 1, half segment 0.5, radius 0.5, centre (-1.5, 1.2,
    // 0), normal -x: (-1, 1.2, 0) becomes (-1, 1, 0).
    auto contact = [&](const Vector3& centre, const Vector3& n)
    { return s.position + s.rotation * glm::clamp(centre - n * radius, -real, real); };

    const Vector3 outside = o - glm::clamp(o, -core, core);
    const float gap = glm::length(outside);
    // `gap` is the distance from the core, so the surface of the rounded box is where it equals
    // the radius. Past this branch the start is outside each piece tested below, which the ray
    // tests need, as they report nothing from inside.
    if (gap - radius <= kTouchDistance)
    {
        Vector3 n(0.0f);
        if (gap > kParallelEpsilon)
        {
            n = outside / gap;
        }
        else
        {
            // Inside the core: out through the nearest face.
            int axis = 0;
            for (int i = 1; i < 3; ++i)
            {
                if (core[i] - std::fabs(o[i]) < core[axis] - std::fabs(o[axis]))
                {
                    axis = i;
                }
            }
            n[axis] = o[axis] < 0.0f ? -1.0f : 1.0f;
        }
        auto hit = TouchingAtStart(n, d);
        if (hit)
        {
            // TouchingAtStart worked with box-frame vectors, so the normal is turned to the world
            // here and the point set.
            hit->point = contact(o, n);
            hit->normal = s.rotation * n;
        }
        return hit;
    }

    PlacedShape part;
    part.type = ShapeType::Box;
    part.halfExtents = core + Vector3(radius);
    // Starting off the rounded box but inside its outer box (by a rounded edge), the outer box
    // says nothing.
    const bool inOuter = glm::all(glm::lessThanEqual(glm::abs(o), part.halfExtents));
    // These values stand when the start is already inside the outer box: RayBox would give no hit
    // from there, so `beyond` = 2 sends the sweep straight to the exact pieces.
    float best = 0.0f;
    Vector3 normal(0.0f);
    int beyond = 2;
    if (!inOuter)
    {
        const auto outer = RayBox(part, o, d, maxDistance);
        if (!outer)
        {
            return std::nullopt;
        }
        best = outer->distance;
        normal = outer->normal;
        const Vector3 entry = o + d * best;
        // Counts the axes on which the entry point lies past the core. One means a flat face,
        // where outer and rounded box coincide, so the hit is final. With core (1, 1.5, 1) and
        // radius 0.5, entry (-1.5, 0, 0.4) counts 1, but (-1.5, 0, 1.2) counts 2 and needs the
        // pieces.
        beyond = 0;
        for (int i = 0; i < 3; ++i)
        {
            beyond += std::fabs(entry[i]) > core[i] ? 1 : 0;
        }
    }
    if (beyond > 1)
    {
        // Entered the outer box by a rounded edge or corner: the rounded box is the core grown
        // along each axis alone, and a capsule round each edge.
        // The rounded box is convex and holds every piece: a piece entered on the rounded box's
        // own surface (a flat face) is entered where the rounded box is.
        best = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 3; ++i)
        {
            part.type = ShapeType::Box;
            part.halfExtents = core;
            part.halfExtents[i] += radius;
            const auto h = RayBox(part, o, d, maxDistance);
            if (!h || h->distance >= best)
            {
                continue;
            }
            best = h->distance;
            normal = h->normal;
            const Vector3 at = o + d * best;
            const int j = (i + 1) % 3;
            const int k = (i + 2) % 3;
            // Only the two faces pushed out along axis i belong to the rounded box's surface. A
            // hit on another side of this piece is kept as a candidate, since another piece may be
            // entered sooner.
            if (h->normal[i] != 0.0f && std::fabs(at[j]) <= core[j] && std::fabs(at[k]) <= core[k])
            {
                return ShapeSweepHit{best, s.rotation * normal, contact(at, normal)};
            }
        }
        part.type = ShapeType::Capsule;
        part.radius = radius;
        // Twelve edges: for each axis, four capsules at the corners of the other two. Their end
        // spheres round off the box's corners, so these need no test of their own.
        for (int i = 0; i < 3; ++i)
        {
            const int j = (i + 1) % 3;
            const int k = (i + 2) % 3;
            part.rotation = kEdgeTurns[i];
            part.halfSegment = core[i];
            for (const float sj : {-1.0f, 1.0f})
            {
                for (const float sk : {-1.0f, 1.0f})
                {
                    part.position = Vector3(0.0f);
                    part.position[j] = sj * core[j];
                    part.position[k] = sk * core[k];
                    if (const auto h = RayCapsule(part, o, d, maxDistance); h && h->distance < best)
                    {
                        best = h->distance;
                        normal = h->normal;
                    }
                }
            }
        }
        if (!(best <= maxDistance))
        {
            return std::nullopt;
        }
    }
    return ShapeSweepHit{best, s.rotation * normal, contact(o + d * best, normal)};
}

// The upright capsule against an upright capsule or a sphere: a point against one capsule with
// both radii and both segments.
std::optional<ShapeSweepHit> SweepCapsule(const PlacedShape& s, float radius, float halfSegment,
                                          const Vector3& origin, const Vector3& dir, float maxDistance)
{
    // Its rotation stays the identity, so the ray test sees an exactly vertical axis. Radii 0.3
    // and 0.5 with half segments 0.5 and 0.4 make a capsule of radius 0.8 and half segment 0.9; a
    // sphere adds no segment.
    PlacedShape grown;
    grown.type = ShapeType::Capsule;
    grown.position = s.position;
    grown.radius = std::max(s.radius, kMinSweepSize) + radius;
    grown.halfSegment = (s.type == ShapeType::Capsule ? s.halfSegment : 0.0f) + halfSegment;
    auto onShape = [&](const Vector3& centre, const Vector3& n)
    {
        // Works on the ungrown shape, with the slight tilt UprightSweepable allows dropped to
        // match the sweep.
        PlacedShape real = s;
        real.rotation = IdentityRotation();
        if (real.type == ShapeType::Sphere)
        {
            real.type = ShapeType::Capsule;
            real.halfSegment = 0.0f;
        }
        return ClosestPoint(real, centre - n * radius);
    };
    const Vector3 axisPoint =
        s.position + vec3::up * Clamp(origin.y - s.position.y, -grown.halfSegment, grown.halfSegment);
    const Vector3 outside = origin - axisPoint;
    const float gap = glm::length(outside);
    if (gap - grown.radius <= kTouchDistance)
    {
        // On the axis itself no sideways direction exists, so up is used: a move downwards is then
        // a hit at 0, and a level or upward one is not.
        const Vector3 n = gap > kParallelEpsilon ? outside / gap : vec3::up;
        auto hit = TouchingAtStart(n, dir);
        if (hit)
        {
            hit->point = onShape(origin, n);
        }
        return hit;
    }
    // The grown capsule stands inside the upright cylinder of its radius round its axis: a sweep
    // that keeps farther off than that, seen from above, misses it.
    const glm::vec2 off(origin.x - s.position.x, origin.z - s.position.z);
    const glm::vec2 along(dir.x, dir.z);
    const float alongSquared = glm::dot(along, along);
    // The distance at which the path, seen from above, passes nearest the axis, kept within the
    // sweep. From (-3, 1) along (1, 0) it is 3, leaving an offset of 1; with a grown radius of
    // 0.8, 1 > 0.64 is a miss. A vertical move has no level part, so its start is tested.
    const float t = alongSquared > kParallelEpsilon
                        ? Clamp(-glm::dot(off, along) / alongSquared, 0.0f, maxDistance)
                        : 0.0f;
    if (glm::length2(off + along * t) > grown.radius * grown.radius)
    {
        return std::nullopt;
    }
    const auto h = RayCapsule(grown, origin, dir, maxDistance);
    if (!h)
    {
        return std::nullopt;
    }
    return ShapeSweepHit{h->distance, h->normal, onShape(origin + dir * h->distance, h->normal)};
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
    // Shorter than its two caps, a capsule becomes a sphere: radius 0.5 and height 0.6 give height
    // 1.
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
    // Negative sizes are made positive here, because the tests compare against them as distances
    // from the centre.
    p.halfExtents = glm::abs(shape.halfExtents);
    p.radius = std::fabs(shape.radius);
    // Height 2 and radius 0.5 leave 0.5 between the centre and each sphere centre. The lower limit
    // of 0 covers descriptions filled in by hand, which skip the check in ShapeDesc::Capsule.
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
        // Returning `p` when inside also keeps a point at the very centre from dividing by zero.
        return len <= s.radius ? p : s.position + d * (s.radius / len);
    }
    case ShapeType::Capsule:
    {
        const Vector3 axis = s.axis();
        // Once the nearest point of the segment is known, the capsule is treated as a sphere round
        // that point.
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
        // RaySphere knows no range, so the limit is applied here; the box and capsule tests apply
        // it themselves.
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

bool UprightSweepable(const PlacedShape& s)
{
    // The absolute value accepts shapes turned upside down, which are the same solid. The
    // tolerance allows a tilt of about 0.26 degrees; a sphere has no direction to check.
    return s.type == ShapeType::Sphere || std::fabs(s.axis().y) >= kUprightCos;
}

// Uses the same grown shapes and minimum sizes as the sweeps, so the two agree on what touches.
// For a box the result stops at -radius once the centre is inside the core, so it doesn't tell how
// deep the overlap is.
float UprightCapsuleGap(const PlacedShape& s, float radius, float halfSegment, const Vector3& centre)
{
    if (s.type == ShapeType::Box)
    {
        const Vector3 o = glm::inverse(s.rotation) * (centre - s.position);
        const Vector3 core =
            glm::max(s.halfExtents, Vector3(kMinSweepSize)) + Vector3(0.0f, halfSegment, 0.0f);
        return glm::length(o - glm::clamp(o, -core, core)) - radius;
    }
    const float reach = (s.type == ShapeType::Capsule ? s.halfSegment : 0.0f) + halfSegment;
    const Vector3 axisPoint = s.position + vec3::up * Clamp(centre.y - s.position.y, -reach, reach);
    // A sphere of radius 0.5 and a capsule of radius 0.3 whose centre is 1 to the side at the same
    // height: 1 - 0.5 - 0.3 = 0.2 apart.
    return glm::length(centre - axisPoint) - std::max(s.radius, kMinSweepSize) - radius;
}

std::optional<ShapeSweepHit> SweepUprightCapsule(const PlacedShape& s, float radius, float halfSegment,
                                                 const Vector3& origin, const Vector3& direction,
                                                 float maxDistance)
{
    if (s.type == ShapeType::Box)
    {
        // A box tilted off the vertical would be lengthened along its own Y axis instead of the
        // capsule's, giving wrong hits, hence the UprightSweepable precondition.
        return SweepBox(s, radius, halfSegment, origin, direction, maxDistance);
    }
    return SweepCapsule(s, radius, halfSegment, origin, direction, maxDistance);
}

std::optional<HeightSpan> UprightSides(const PlacedShape& s)
{
    if (!UprightSweepable(s))
    {
        return std::nullopt;
    }
    // Stays 0 for a sphere, whose span is the single height of its centre.
    float half = 0.0f;
    if (s.type == ShapeType::Box)
    {
        // Same minimum as the sweep, so a very thin box still has the height the sweep gives it.
        half = std::max(s.halfExtents.y, kMinSweepSize);
    }
    else if (s.type == ShapeType::Capsule)
    {
        half = s.halfSegment;
    }
    return HeightSpan{s.position.y - half, s.position.y + half};
}

Bounds ShapeBounds(const PlacedShape& s)
{
    switch (s.type)
    {
    case ShapeType::Box:
    {
        const glm::mat3 m = glm::mat3_cast(s.rotation);
        // With the rotation's entries made positive, each world axis sums the most every box axis
        // can reach along it. Half extents (2, 1, 1) turned 45 degrees about Y reach 0.707 x 2 +
        // 0.707 x 1 = 2.12 along x.
        const glm::mat3 a(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2]));
        return {s.position, a * s.halfExtents};
    }
    case ShapeType::Sphere:
        return {s.position, Vector3(s.radius)};
    case ShapeType::Capsule:
        // The segment's reach along each world axis, plus the radius all round: an upright capsule
        // with half segment 0.5 and radius 0.5 gets (0.5, 1, 0.5).
        return {s.position, glm::abs(s.axis()) * s.halfSegment + Vector3(s.radius)};
    }
    return {s.position, Vector3(0.0f)};
}

} // namespace mordane

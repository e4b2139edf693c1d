/*
 * Stores a centre and half sizes instead of corners, so containment and overlap become per-axis
 * distance comparisons.
 */
#pragma once
// An axis-aligned box in world space: what a collider covers.
#include "engine/core/math.h"

namespace mordane
{

struct Bounds
{
    Vector3 center{0.0f};
    Vector3 extents{0.0f}; // half the size

    static Bounds FromMinMax(const Vector3& min, const Vector3& max)
    {
        // On one axis, min 1 and max 5 give centre 3 and extent 2.
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const
    {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& o) const
    {
        // Boxes that merely touch count as intersecting.
        const Vector3 d = glm::abs(o.center - center);
        const Vector3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    // A default box is a point at the origin and would be included, so start from the first real
    // box.
    void Encapsulate(const Bounds& o)
    {
        *this = FromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
    }
};

} // namespace mordane

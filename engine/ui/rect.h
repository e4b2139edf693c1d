#pragma once
// An axis-aligned rectangle: x, y is its minimum corner (bottom-left in UI space, y up).
#include "engine/core/math.h"

#include <algorithm>

namespace mordane
{

struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(float xMin, float yMin, float xMax, float yMax)
    {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included, so a point on a shared edge belongs to both rects.
    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    Rect Intersect(const Rect& o) const
    {
        const float x0 = std::max(x, o.x);
        const float y0 = std::max(y, o.y);
        const float x1 = std::max(x0, std::min(xMax(), o.xMax()));
        const float y1 = std::max(y0, std::min(yMax(), o.yMax()));
        return MinMax(x0, y0, x1, y1);
    }
    bool operator==(const Rect&) const = default;
};

} // namespace mordane

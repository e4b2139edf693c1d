#pragma once
// Short ways to say where a UI element goes, for builder code. Pixels are canvas pixels of the
// 1280x720 reference, x right and y up.
#include "engine/core/math.h"

namespace mordane
{

class RectTransform;

enum class Anchor : unsigned char
{
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

struct Placement
{
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // A box of a fixed size whose `anchor` point (corner, edge middle or centre) sits x, y from
    // the same point of the parent: At(Anchor::TopLeft, 20, -20, 200, 50) is 20 in and 20 down.
    static Placement At(Anchor anchor, float x, float y, float width, float height);
    // At(Anchor::Center, ...): centred x, y from the parent's centre.
    static Placement Centered(float x, float y, float width, float height);
    // The parent's whole rect, `inset` pixels in from each edge.
    static Placement Fill(float inset = 0.0f);
    // Spans the anchor fractions of the parent, with its corners `offsetMin` / `offsetMax`
    // pixels from them.
    static Placement Stretch(const Vector2& anchorMin, const Vector2& anchorMax,
                             const Vector2& offsetMin = {}, const Vector2& offsetMax = {});

    void ApplyTo(RectTransform& rect) const;
};

// The fraction point of an anchor: TopLeft is (0, 1), Center (0.5, 0.5).
Vector2 AnchorPoint(Anchor anchor);

} // namespace mordane

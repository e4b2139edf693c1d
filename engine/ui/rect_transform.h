#pragma once
// The placement of a UI element inside its parent's rect, next to the object's Transform.
// Units are canvas pixels, y up. The anchors are fractions of the parent's rect (0,0 its
// bottom-left corner, 1,1 its top-right); sizeDelta is what the rect has beyond the anchors'
// span, and anchoredPosition is where the pivot sits relative to the anchors' point.
//
// The layout is written into the Transform: its local position is the pivot relative to the
// parent's pivot, so Transform positions are screen pixels under a screen canvas and the usual
// TransformPoint / InverseTransformPoint work between UI elements. Moving the Transform (or
// re-parenting it) moves anchoredPosition to match, so either way of moving sticks.
//
// A RectTransform whose object carries a Canvas and whose parent has no RectTransform is a
// screen root: the canvas drives it to fill the screen.
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_behaviour.h"

#include <array>

namespace mordane
{

class Canvas;

class RectTransform final : public UiBehaviour
{
  public:
    Role uiRole() const override { return Role::Rect; }

    enum class Axis
    {
        Horizontal,
        Vertical
    };

    void Awake() override;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);

    // The corners' offsets from their anchors (lower-left and upper-right).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);
    // Sets the size along one axis, keeping the anchors and the pivot's place.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // This element's rect in its own space: relative to its pivot, in canvas pixels.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space (screen pixels under a
    // screen canvas).
    std::array<Vector3, 4> GetWorldCorners() const;
    // The screen-pixel box around the corners (bottom-left origin).
    Rect ScreenRect() const;
    // Screen pixels to this element's space (relative to its pivot) and back.
    Vector2 ScreenToLocal(const Vector2& screenPoint) const;
    Vector2 LocalToScreen(const Vector2& localPoint) const;

    RectTransform* parentRect() const;
    bool IsScreenRoot() const;

    // Writes this element's (and, when asked, its subtree's) layout into the Transforms now.
    void ApplyLayout(bool subtree = true);

  private:
    // The Canvas on this object, if any.
    const Canvas* OwnCanvas() const;
    Vector2 PositionInParent() const;
    void SyncFromTransform() const;
    void ApplyRoot();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_{0.0f, 0.0f};
    // The local position last written, to tell someone else's move from our own.
    mutable Vector2 written_{0.0f, 0.0f};
    mutable const Transform* writtenParent_ = nullptr;
    // The parent's RectTransform, found once per parent.
    mutable Handle<RectTransform> parentRect_;
    mutable Handle<Canvas> ownCanvas_;
    mutable bool hasWritten_ = false;
};

// Screen point (bottom-left origin) to a point in `rect`'s space; false when the point cannot be
// mapped (a rect turned edge-on).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint);

} // namespace mordane

/*
 * Turns short placement recipes into the anchors, pivot, position and size a RectTransform takes.
 * The builders only fill in a Placement value; nothing moves until ApplyTo pushes it through the
 * setters.
 */
#include "engine/ui/placement.h"

#include "engine/ui/rect_transform.h"

namespace mordane
{

Vector2 AnchorPoint(Anchor anchor)
{
    switch (anchor)
    {
    case Anchor::TopLeft:
        return {0.0f, 1.0f};
    case Anchor::Top:
        return {0.5f, 1.0f};
    case Anchor::TopRight:
        return {1.0f, 1.0f};
    case Anchor::Left:
        return {0.0f, 0.5f};
    case Anchor::Center:
        return {0.5f, 0.5f};
    case Anchor::Right:
        return {1.0f, 0.5f};
    case Anchor::BottomLeft:
        return {0.0f, 0.0f};
    case Anchor::Bottom:
        return {0.5f, 0.0f};
    case Anchor::BottomRight:
        return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

Placement Placement::At(Anchor anchor, float x, float y, float width, float height)
{
    const Vector2 point = AnchorPoint(anchor);
    // One point serves as both anchors and the pivot, so the anchors span nothing and sizeDelta is
    // the whole size.
    return {point, point, point, {x, y}, {width, height}};
}

Placement Placement::Centered(float x, float y, float width, float height)
{
    return At(Anchor::Center, x, y, width, height);
}

Placement Placement::Fill(float inset)
{
    return Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, {inset, inset}, {-inset, -inset});
}

Placement Placement::Stretch(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& offsetMin,
                             const Vector2& offsetMax)
{
    Placement p;
    p.anchorMin = anchorMin;
    p.anchorMax = anchorMax;
    p.pivot = {0.5f, 0.5f};
    // Fill(10) has offsets 10 and -10, giving sizeDelta -20 and position 0: a 200 wide parent
    // yields 180.
    p.sizeDelta = offsetMax - offsetMin;
    p.anchoredPosition = (offsetMin + offsetMax) * 0.5f;
    return p;
}

void Placement::ApplyTo(RectTransform& rect) const
{
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    // Set last, replacing any Transform move the earlier setters folded into anchoredPosition.
    rect.SetAnchoredPosition(anchoredPosition);
}

} // namespace mordane

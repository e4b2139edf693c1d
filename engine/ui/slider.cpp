/*
 * Turns pointer positions and calls from code into one clamped value and moves the fill and handle
 * anchors to match it. A press or drag runs through SetFromPointer, SetNormalizedValue and
 * SetValue to Set, where value_ is written: it clamps, places the parts, then tells the listeners.
 */
#include "engine/ui/slider.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace mordane
{
namespace
{
bool Reversed(Slider::Direction d)
{
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

int AxisOf(Slider::Direction d)
{
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
} // namespace

void Slider::Awake()
{
    Selectable::Awake();
    // Fits the starting value to the range set by now and places the parts, without calling
    // listeners.
    Set(value_, false);
}

float Slider::Clamped(float v) const
{
    // The limits may come in either order. NaN becomes the lower one; if kept, it would compare
    // unequal to itself and count as a change on each Set.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::isnan(v) ? lo : Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify)
{
    const float next = Clamped(v);
    const bool changed = next != value_;
    value_ = next;
    // Runs even for an unchanged value, since the range or direction may have changed, and before
    // the listeners, so they find the parts in place.
    UpdateVisuals();
    if (changed && notify)
    {
        onValueChanged.Invoke(value_);
    }
}

void Slider::SetValue(float v)
{
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v)
{
    Set(v, false);
}

float Slider::normalizedValue() const
{
    // An empty range would divide by zero. Backward limits work: from 10 to 0, a value of 7.5
    // gives -2.5 / -10 = 0.25.
    if (minValue == maxValue)
    {
        return 0.0f;
    }
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t)
{
    SetValue(LerpUnclamped(minValue, maxValue, Clamp01(t)));
}

void Slider::UpdateVisuals()
{
    const int axis = AxisOf(direction);
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get())
    {
        Vector2 lo = fill->anchorMin();
        Vector2 hi = fill->anchorMax();
        if (Reversed(direction))
        {
            // At t = 0.25 a reversed fill spans 0.75 to 1, a plain one 0 to 0.25. The anchors on
            // the other axis stay as they were.
            lo[axis] = 1.0f - t;
            hi[axis] = 1.0f;
        }
        else
        {
            lo[axis] = 0.0f;
            hi[axis] = t;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get())
    {
        Vector2 lo = handle->anchorMin();
        Vector2 hi = handle->anchorMax();
        lo[axis] = hi[axis] = Reversed(direction) ? 1.0f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(const PointerEventData& e)
{
    const RectTransform* area = GetComponent<RectTransform>();
    // Measured on the parent because the part itself moves with the value, which would shift the
    // scale during a drag.
    if (const RectTransform* fill = fillRect.Get(); fill != nullptr && fill->parentRect() != nullptr)
    {
        area = fill->parentRect();
    }
    else if (const RectTransform* handle = handleRect.Get();
             handle != nullptr && handle->parentRect() != nullptr)
    {
        area = handle->parentRect();
    }
    Vector2 local(0.0f);
    if (area == nullptr || !ScreenPointToLocalPointInRectangle(*area, e.position, local))
    {
        return;
    }
    const int axis = AxisOf(direction);
    const Rect r = area->rect();
    const float length = r.size()[axis];
    if (length <= 0.0f)
    {
        return;
    }
    // With the area starting at -100 and 200 long, a pointer at -50 gives 50 / 200 = 0.25, or 0.75
    // when reversed. Past either end it stays at 0 or 1.
    float t = Clamp01((local[axis] - r.min()[axis]) / length);
    if (Reversed(direction))
    {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e)
{
    Selectable::OnPointerDown(e);
    if (IsInteractable())
    {
        SetFromPointer(e);
    }
}

void Slider::OnDrag(const PointerEventData& e)
{
    if (IsInteractable())
    {
        SetFromPointer(e);
    }
}

} // namespace mordane

/*
 * Turns pointer events into two flags, hover and press, and works out the widget's state and tint
 * from them on demand. Nothing derived is stored, so a change to interactable, selected or colors
 * shows the next time stateTint() is asked.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace mordane
{

void Selectable::Awake()
{
    if (GetComponent<RectTransform>() == nullptr)
    {
        gameObject().AddComponent<RectTransform>();
    }
    if (!targetGraphic)
    {
        targetGraphic = GetComponent<Graphic>();
    }
}

// Forgets hover and press, so a widget enabled again does not come back highlighted or pressed
// from before it was disabled.
void Selectable::OnDisable()
{
    pointerInside_ = false;
    pointerDown_ = false;
}

// The order of the tests is the priority. A press dragged off the widget leaves pointerDown_ true
// and pointerInside_ false, which reads as Selected or Normal; sliding back on before release
// reads as Pressed again.
Selectable::State Selectable::state() const
{
    if (!interactable)
    {
        return State::Disabled;
    }
    if (pointerDown_ && pointerInside_)
    {
        return State::Pressed;
    }
    if (pointerInside_)
    {
        return State::Highlighted;
    }
    return selected ? State::Selected : State::Normal;
}

Color Selectable::stateTint() const
{
    switch (state())
    {
    case State::Normal:
        return colors.normal;
    case State::Highlighted:
        return colors.highlighted;
    case State::Pressed:
        return colors.pressed;
    case State::Disabled:
        return colors.disabled;
    case State::Selected:
        return colors.selected;
    }
    return colors.normal;
}

void Selectable::OnPointerEnter(const PointerEventData&)
{
    pointerInside_ = true;
}

void Selectable::OnPointerExit(const PointerEventData&)
{
    pointerInside_ = false;
}

void Selectable::OnPointerDown(const PointerEventData&)
{
    pointerDown_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&)
{
    pointerDown_ = false;
}

} // namespace mordane

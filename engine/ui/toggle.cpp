/*
 * Keeps one on/off flag and shows it by enabling a graphic. Clicks and calls from code meet in
 * Set, which updates the graphic before it calls the listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace mordane
{

void Toggle::Awake()
{
    Selectable::Awake();
    Set(isOn_, false);
}

void Toggle::Set(bool on, bool notify)
{
    const bool changed = on != isOn_;
    isOn_ = on;
    // Done even without a change, so Awake can apply the starting state.
    if (Graphic* g = graphic.Get())
    {
        g->SetEnabled(isOn_);
    }
    if (changed && notify)
    {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::SetIsOn(bool on)
{
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    Set(on, false);
}

void Toggle::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable())
    {
        SetIsOn(!isOn_);
    }
}

} // namespace mordane

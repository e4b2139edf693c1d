#pragma once
// The sky screens' self-wiring buttons: a component on a button has its OnClick called with the
// button object's own name at each click, so one component class serves every button of a
// screen and the name picks the action.
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace mordane
{

template <class Listener> void WireOwnButton(Listener& listener)
{
    Button* button = listener.template GetComponent<Button>();
    if (button == nullptr)
    {
        return;
    }
    Handle<Listener> self(&listener);
    button->onClick.AddListener(
        [self]
        {
            if (Listener* l = self.Get())
            {
                l->OnClick(l->gameObject().name);
            }
        });
}

} // namespace mordane

#pragma once
// Base of the widgets the player operates (buttons, sliders, toggles): the interactable flag, the
// hover and press state, and the tint the renderer gives the target graphic in each state.
//
// A widget that is not interactable still takes the pointer (its graphic blocks what is under
// it) but does nothing with it, and draws in its disabled tint.
#include "engine/core/handle.h"
#include "engine/ui/pointer_handler.h"

namespace mordane
{

class Graphic;

class Selectable : public PointerHandler
{
  public:
    enum class State : unsigned char
    {
        Normal,
        Highlighted, // the pointer is over it
        Pressed,     // the pointer went down on it and is still over it
        Disabled,    // not interactable
        Selected,    // the player's current pick of a set (a mode, a chapter), the pointer elsewhere
    };

    struct ColorBlock
    {
        Color normal{1.0f, 1.0f, 1.0f, 1.0f};
        // Above 1 lights the graphic up: a hovered button reads as ready under the pointer.
        Color highlighted{1.22f, 1.22f, 1.22f, 1.0f};
        Color pressed{0.7f, 0.7f, 0.7f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        Color selected{1.9f, 1.55f, 0.8f, 1.0f}; // warm and bright: the pick stands out from the set
    };

    Role uiRole() const final { return Role::Selectable; }

    bool interactable = true;
    // Marks the current pick of a set of choices; hover and press still show over it.
    bool selected = false;
    // Tinted by state; the graphic on this object when left empty.
    Handle<Graphic> targetGraphic;
    ColorBlock colors;

    void Awake() override;
    void OnDisable() override;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    State state() const;
    // Multiplies the target graphic's colour when drawn.
    Color stateTint() const;
    bool pointerInside() const { return pointerInside_; }
    bool pointerDown() const { return pointerDown_; }

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

  protected:
    explicit Selectable(unsigned moreEvents)
        : PointerHandler(pointer_events::kEnterExit | pointer_events::kPress | moreEvents)
    {
    }

  private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

} // namespace mordane

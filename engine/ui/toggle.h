#pragma once
// An on/off switch: a click flips it; its graphic (the check mark) is enabled while it is on.
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace mordane
{

class Toggle final : public Selectable
{
  public:
    Toggle() : Selectable(pointer_events::kClick) {}

    Handle<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    void Awake() override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& e) override;

  private:
    void Set(bool on, bool notify);
    bool isOn_ = true;
};

} // namespace mordane

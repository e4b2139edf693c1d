#pragma once
// A push button: its object name is the operation it stands for ("Play", "ShowGun(3)"), which
// is how the console finds it. onClick runs when the pointer goes down and up on it while it is
// interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

#include <string>

namespace mordane
{

class Image;
class Text;

class Button final : public Selectable
{
  public:
    Button() : Selectable(pointer_events::kClick) {}

    UiEvent<> onClick;

    // The first text under the button (inactive ones too), or nullptr.
    Text* label() const;
    // The target graphic when it is an image, or nullptr.
    Image* image() const;
    // The picture of its image ("" without one).
    std::string sprite() const;
    void SetSprite(const std::string& name);

    // Clicks delivered while interactable, so far.
    int clickCount() const { return clickCount_; }

    void OnPointerClick(const PointerEventData& e) override;

  private:
    int clickCount_ = 0;
};

} // namespace mordane

#pragma once
// The boot step of the menu scene: before its first frame it resets the scene number, starts the
// menu music at full game speed and opens the main menu, or the mode menu when the player comes
// back from a level started with the clear screen's next button.
#include "engine/core/component.h"

namespace mordane
{

class StartGame final : public Component
{
  public:
    void Start() override;
};

} // namespace mordane

#pragma once
// The back step of the level wheel's screen (root tag "ModeSelection"): leaving the wheel drops
// the level choice (the scene to load goes back to the menus) and opens the sky main menu.
#include "engine/core/component.h"

namespace mordane
{

class ModeSelectionListner final : public Component
{
  public:
    void Back();
};

} // namespace mordane

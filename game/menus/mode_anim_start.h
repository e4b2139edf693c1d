#pragma once
// On the mode chooser: each time the chooser is shown (the menu opening, or back from the
// chapters or the story menu), the mode menu's entrance plays again from its start.
#include "engine/core/component.h"

namespace mordane
{

class ModeAnimStart final : public Component
{
  public:
    void OnEnable() override;
};

} // namespace mordane

#pragma once
// The back key (Escape) presses the back button it sits on, as a click would. Where several are up
// at once (a window over its screen, each with its own way back), the one of highest priority
// answers, and only one a press: later ones made at the same priority win, as they draw on top.
#include "engine/core/component.h"

namespace mordane
{

class BackKey final : public Component
{
  public:
    int priority = 0;

    void Update() override;
    void LateUpdate() override;
};

} // namespace mordane

#pragma once
// Hides its object before the first frame and leaves it otherwise whole: invisible walls and
// blockers that the designer wants to see while placing them but the player must not.
#include "engine/core/component.h"

namespace mordane
{

class DisableRenderer final : public Component
{
  public:
    void Start() override;
};

} // namespace mordane

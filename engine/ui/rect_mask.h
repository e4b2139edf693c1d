#pragma once
// Clips everything under its object to its rect, for drawing and for the pointer alike (the
// viewport of a scroll view). Clipping is by the rect's screen box; rotation is not followed.
#include "engine/ui/ui_behaviour.h"

namespace mordane
{

class RectMask final : public UiBehaviour
{
  public:
    Role uiRole() const override { return Role::Mask; }
};

} // namespace mordane

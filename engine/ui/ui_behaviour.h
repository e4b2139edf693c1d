#pragma once
// Common base of the UI's components. Walking the shown UI every frame asks each component what
// it is; one cast to this base and a virtual answer is far cheaper than a cast per kind.
#include "engine/core/component.h"

namespace mordane
{

class UiBehaviour : public Component
{
  public:
    enum class Role : unsigned char
    {
        Rect,
        Canvas,
        Mask,
        Graphic,
        Selectable, // also a pointer handler
        Handler,    // a pointer handler that is no Selectable
    };
    virtual Role uiRole() const = 0;

  protected:
    UiBehaviour() : Component(true) {}
};

} // namespace mordane

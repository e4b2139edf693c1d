#pragma once
// Base of everything the UI draws. A graphic with raycastTarget takes the pointer over its rect
// (whatever its colour, so a clear image still blocks what is under it).
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace mordane
{

class RectTransform;

class Graphic : public UiBehaviour
{
  public:
    Role uiRole() const final { return Role::Graphic; }

    Color color = Color::White();
    bool raycastTarget = true;

    // Adds the RectTransform the graphic needs when its object has none.
    void Awake() override;

    RectTransform* rectTransform() const;
    // The screen point falls on this graphic's rect (clipping by masks is the caller's).
    virtual bool HitTest(const Vector2& screenPoint) const;

  protected:
    Graphic() = default;
};

} // namespace mordane

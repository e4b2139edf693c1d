#pragma once
// A prop that hangs or stands until it is hit hard enough, then falls as a rigid body (a sign,
// a lamp, a stack of planks).
#include "engine/core/component.h"

namespace mordane
{

class FallingProp : public Component
{
  public:
    float hitPoints = 1.0f;
    float massKg = 20.0f;

    void ApplyDamage(float amount);
    bool fallen() const { return fallen_; }

  private:
    bool fallen_ = false;
};

} // namespace mordane

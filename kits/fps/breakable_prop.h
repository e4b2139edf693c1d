#pragma once
// A prop that breaks into pieces when its hit points run out (a crate): the pieces fly apart as
// small rigid boxes in the prop's own colour and are cleared away after a while.
#include "engine/core/component.h"

namespace mordane
{

class BreakableProp : public Component
{
  public:
    float hitPoints = 30.0f;
    int pieceCount = 6;
    float pieceLifetimeSeconds = 5.0f;
    float pieceSpeed = 3.0f; // metres a second the pieces fly apart at

    void ApplyDamage(float amount);
    bool broken() const { return broken_; }

  private:
    void Break();
    bool broken_ = false;
};

} // namespace mordane

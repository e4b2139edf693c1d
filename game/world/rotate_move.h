#pragma once
// Turns and slides its object at a steady rate in game time: fans, radar dishes, drifting
// props. Axes are the world's or, with World off, the object's own, so a tilted fan still
// spins about its hub.
#include "engine/core/component.h"

namespace mordane
{

class Rotate_Move final : public Component
{
  public:
    // Degrees per second about each axis.
    float TurnX = 0.0f;
    float TurnY = 0.0f;
    float TurnZ = 0.0f;
    // Units per second along each axis.
    float MoveX = 0.0f;
    float MoveY = 0.0f;
    float MoveZ = 0.0f;
    bool World = false;

    void Update() override;
};

} // namespace mordane

#pragma once
// A point of an enemy's patrol route. Level designers drop these where the route bends; the
// enemy's brain lists the nodes it walks in order and loops back to the first.
#include "engine/core/component.h"

namespace mordane
{

class PatrolNode : public Component
{
  public:
    // Seconds the enemy stands at this node before walking on.
    float waitSeconds = 1.0f;
};

} // namespace mordane

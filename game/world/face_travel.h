#pragma once
// Turns its object about +Y to face the way it moved, easing round at `turnDegreesPerSecond`:
// a helicopter that noses into its flight instead of sliding sideways. It keeps its heading
// while it hovers.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace mordane
{

class FaceTravel final : public Component
{
  public:
    float turnDegreesPerSecond = 60.0f;
    // Below this speed (metres a second) it counts as hovering.
    float minimumSpeed = 0.5f;

    void Start() override;
    void LateUpdate() override;

  private:
    Vector3 lastPosition_{0.0f};
};

} // namespace mordane

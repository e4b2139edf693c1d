#pragma once
// Puts a drifting object back where it began every `period` seconds of game time, so a smoke
// puff that has risen out of sight rises from its fire again and a cloud crosses the sky again.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace mordane
{

class DriftLoop final : public Component
{
  public:
    float period = 0.0f; // seconds; 0 never starts over

    void Start() override;
    void Update() override;

  private:
    Vector3 startPosition_{0.0f};
    Quaternion startRotation_ = IdentityRotation();
    float age_ = 0.0f;
};

} // namespace mordane

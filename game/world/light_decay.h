#pragma once
// On an explosion's flash: the light fades exponentially with time constant `lightTime`, and the
// object removes itself once the light is all but out.
#include "engine/core/component.h"

namespace mordane
{

class LightDecay final : public Component
{
  public:
    // Below this intensity the flash counts as out.
    static constexpr float kOutIntensity = 0.05f;

    float lightTime = 0.25f; // game seconds

    void Update() override;

  private:
    float lightDecay = 0.0f; // what this frame took off
};

} // namespace mordane

#pragma once
// A light that flickers like a fire: its intensity wanders smoothly between the two bounds,
// driven by Perlin noise over game time from a random row, so two fires never flicker alike.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace mordane
{

class Light;

class Lightflicker final : public Component
{
  public:
    static constexpr float kNoiseRows = 6.0f;

    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;

    void Start() override;
    void Update() override;

  private:
    Handle<Light> mylight;
    float randomintensity = 0.0f; // the noise row, in [0, kNoiseRows]
};

} // namespace mordane

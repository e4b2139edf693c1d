#pragma once
// Keeps a spawned effect (explosion, impact, muzzle flash) short-lived: its light fades out over
// `lightSeconds` and the object removes itself after `lifetimeSeconds` of game time.
#include "engine/core/component.h"

namespace mordane
{

class EffectLifetime : public Component
{
  public:
    float lifetimeSeconds = 2.0f;
    float lightSeconds = 0.2f;

    void Start() override;
    void Update() override;

  private:
    float age_ = 0.0f;
    float startIntensity_ = -1.0f;
};

} // namespace mordane

#pragma once
// On a one-shot particle object (smoke, a burst): once its particle system has stopped emitting
// and its last particle has died, the object removes itself.
#include "engine/core/component.h"

namespace mordane
{

class DestroyParticleSystem final : public Component
{
  public:
    void Update() override;
};

} // namespace mordane

#pragma once
// Adds a particle object to its own object by chance, once, before the first frame (embers on
// some explosions, not all). `particleChance` is in percent: 1 never spawns, 100 always does.
#include "engine/core/component.h"

namespace mordane
{

struct Template;

class GenerateParticles final : public Component
{
  public:
    const Template* particles = nullptr;
    int particleChance = 50; // percent

    void Start() override;
};

} // namespace mordane

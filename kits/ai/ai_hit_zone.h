#pragma once
// A damageable zone of an enemy that is not a body part (a backpack, a helmet lamp): any damage it
// takes goes to its brain, scaled by the zone's multiplier.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace mordane
{

class NpcBrain;

class AiHitZone : public Component
{
  public:
    float damageMultiplier = 1.0f;
    // When empty, the NpcBrain on this object or the nearest one up the parents.
    Handle<NpcBrain> brain;

    void ApplyDamage(float amount);

    NpcBrain* owner() const;
};

} // namespace mordane

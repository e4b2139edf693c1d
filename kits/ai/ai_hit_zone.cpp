/*
 * Scales damage and passes it to a brain looked up on each call; with no brain found, the damage
 * is dropped.
 */
#include "kits/ai/ai_hit_zone.h"

#include "engine/core/game_object.h"
#include "kits/ai/npc_brain.h"

namespace mordane
{

void AiHitZone::ApplyDamage(float amount)
{
    if (NpcBrain* b = owner())
    {
        b->ApplyDamage(amount * damageMultiplier);
    }
}

NpcBrain* AiHitZone::owner() const
{
    if (NpcBrain* b = brain.Get())
    {
        return b;
    }
    return gameObject().GetComponentInParent<NpcBrain>();
}

} // namespace mordane

#pragma once
// What an NPC's body parts forward their damage to. The hostages' NpcHealth and the enemies'
// brain both implement it, so a shot or a blast on any layer-13 body part reaches the right owner.
#include "engine/core/math.h"

namespace mordane
{

class Transform;
class NpcBodyPart;

class NpcDamageReceiver
{
  public:
    virtual ~NpcDamageReceiver() = default;

    // `amount` already carries the body part's multiplier. `hitBody` is the part that was hit
    // (nullptr for damage to the whole NPC); `bodyForce` is the push a killing hit gives it.
    virtual void TakeNpcDamage(float amount, const Vector3& attackDir, const Vector3& attackerPosition,
                               Transform* attacker, bool byPlayer, bool explosion, NpcBodyPart* hitBody,
                               float bodyForce) = 0;
    // Already killed: a shot that finds it alive and leaves it dead counts as a kill.
    virtual bool npcDead() const { return false; }
};

} // namespace mordane

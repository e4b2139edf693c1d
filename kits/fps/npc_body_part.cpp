/*
 * Scales a hit by this part's multiplier and passes it on, with the part itself and its push, to a
 * receiver looked up afresh for each hit; when none is found the hit is dropped.
 */
#include "kits/fps/npc_body_part.h"

#include "engine/core/game_object.h"
#include "kits/fps/npc_damage_receiver.h"

namespace mordane
{

void NpcBodyPart::ApplyDamage(float amount, const Vector3& dir, const Vector3& attackerPos,
                              Transform* attacker, bool byPlayer, bool explosion)
{
    if (NpcDamageReceiver* r = receiver())
    {
        r->TakeNpcDamage(amount * damageMultiplier, dir, attackerPos, attacker, byPlayer, explosion, this,
                         bodyForce);
    }
}

NpcDamageReceiver* NpcBodyPart::receiver() const
{
    if (Component* c = receiverComponent.Get())
    {
        // The handle can hold any component, so one that is no damage receiver falls through to
        // the parent search, just as an empty handle does.
        if (auto* r = dynamic_cast<NpcDamageReceiver*>(c))
        {
            return r;
        }
    }
    return gameObject().GetComponentInParent<NpcDamageReceiver>();
}

} // namespace mordane

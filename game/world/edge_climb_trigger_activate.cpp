/*
 * Enables the target collider for any entrant, without a tag check; an empty handle is ignored.
 */
#include "game/world/edge_climb_trigger_activate.h"

#include "engine/physics/box_collider.h"

namespace mordane
{

void EdgeClimbTriggerActivate::OnTriggerEnter(Collider& /*other*/)
{
    if (BoxCollider* target = triggerToActivate.Get())
    {
        target->SetEnabled(true);
    }
}

} // namespace mordane

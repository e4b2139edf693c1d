/*
 * On waking, replaces the captain's squadMembers with this list; does nothing without a captain.
 */
#include "game/world/squad_member_setter.h"

#include "kits/ai/squad_leader.h"

namespace mordane
{

void SquadMemberSetter::Awake()
{
    if (SquadLeader* leader = captain.Get())
    {
        leader->squadMembers = squadMembers;
    }
}

} // namespace mordane

#include "kits/ai/squad_leader.h"

#include "engine/core/game_object.h"
#include "kits/ai/npc_brain.h"
#include "kits/ai/squad_member.h"

namespace mordane
{

// A brain passes its alert on only the first time it is alerted, so the calls between the
// captain and the members end.
void SquadLeader::AlertSquad(const Vector3& where)
{
    if (NpcBrain* own = GetComponent<NpcBrain>())
    {
        own->Alert(where);
    }
    for (const Handle<SquadMember>& h : squadMembers)
    {
        if (SquadMember* m = h.Get())
        {
            if (NpcBrain* brain = m->gameObject().GetComponent<NpcBrain>())
            {
                brain->Alert(where);
            }
        }
    }
    SquadMember::AlertSquadById(squadId, where);
}

} // namespace mordane

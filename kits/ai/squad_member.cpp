#include "kits/ai/squad_member.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "kits/ai/npc_brain.h"
#include "kits/ai/squad_leader.h"

namespace mordane
{
namespace
{
void AlertBrainOf(const Component& c, const Vector3& where)
{
    if (NpcBrain* brain = c.gameObject().GetComponent<NpcBrain>())
    {
        brain->Alert(where);
    }
}
} // namespace

// A brain passes its alert on only the first time it is alerted, so these calls end.
void SquadMember::AlertSquad(const Vector3& where)
{
    if (SquadLeader* captain = leader.Get())
    {
        captain->AlertSquad(where);
    }
    AlertSquadById(squadId, where);
}

// Runs only on a squad's first alert, so the search over the scene is rare.
void SquadMember::AlertSquadById(int squadId, const Vector3& where)
{
    if (squadId == 0)
    {
        return;
    }
    for (SquadMember* m : FindObjectsOfType<SquadMember>())
    {
        if (m->squadId == squadId)
        {
            AlertBrainOf(*m, where);
        }
    }
    for (SquadLeader* l : FindObjectsOfType<SquadLeader>())
    {
        if (l->squadId == squadId)
        {
            AlertBrainOf(*l, where);
        }
    }
}

} // namespace mordane

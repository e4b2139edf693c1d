#pragma once
// A soldier of a squad: its alert reaches the captain, who passes it on to the rest.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace mordane
{

class SquadLeader;

class SquadMember : public Component
{
  public:
    Handle<SquadLeader> leader;
    // Members sharing an id (not 0) alert each other even without a captain.
    int squadId = 0;

    // Passes this soldier's alert to the captain and the squad mates.
    void AlertSquad(const Vector3& where);

    // Alerts every member and captain carrying `squadId` (nothing for 0).
    static void AlertSquadById(int squadId, const Vector3& where);
};

} // namespace mordane

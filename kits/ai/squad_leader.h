#pragma once
// The captain of a squad. When the captain or any member is alerted, every one of them is: the
// whole squad turns on the player together. Level designers fill squadMembers by hand (or with a
// wiring component); squadId lets enemies made from a template find each other instead.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <vector>

namespace mordane
{

class SquadMember;

class SquadLeader : public Component
{
  public:
    std::vector<Handle<SquadMember>> squadMembers;
    // Members with this id (not 0) belong to the squad even when not listed.
    int squadId = 0;

    // Alerts the captain's own brain and every member's, towards `where` (the player).
    void AlertSquad(const Vector3& where);
};

} // namespace mordane

#pragma once
// Wires a hand-placed squad: on waking it hands its list to the captain, so the level lists the
// soldiers once, here, and the captain's alert reaches each of them.
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <vector>

namespace mordane
{

class SquadLeader;
class SquadMember;

class SquadMemberSetter final : public Component
{
  public:
    Handle<SquadLeader> captain;
    std::vector<Handle<SquadMember>> squadMembers;

    void Awake() override;
};

} // namespace mordane

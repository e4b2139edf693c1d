#pragma once
// The game's patrol point, as level designers place it: the AI kit's PatrolNode under the
// game's name, so the enemy's brain finds it and reads its wait like any other node.
#include "kits/ai/patrol_node.h"

namespace mordane
{

class Patrol_Node final : public PatrolNode
{
};

} // namespace mordane

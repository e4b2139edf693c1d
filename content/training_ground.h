#pragma once
// The training ground's layout, in one place so its builder and its checks agree. The yard's
// floor is at height 0, +Z runs from the spawn toward the tower, and the drop lies past the tower.
#include "engine/core/math.h"

namespace mordane
{

namespace training
{
inline constexpr Vector3 kSpawn{0.0f, 0.0f, 2.0f}; // facing +Z, the straight ladder ahead
// The yard, and the drop beyond its north edge.
inline constexpr float kYardHalfWidth = 30.0f;
inline constexpr float kYardSouth = -16.0f;
inline constexpr float kYardNorth = 16.0f;
inline constexpr float kDropNorth = 36.0f;
inline constexpr float kDropFloor = -44.0f;
// The tower with the straight ladder on its south face; its north edge is the drop's.
inline constexpr Vector3 kTowerMin{-3.0f, 0.0f, 10.0f};
inline constexpr Vector3 kTowerMax{3.0f, 6.0f, 16.0f};
// The low deck with the leaning ladder on its west face.
inline constexpr Vector3 kDeckMin{10.0f, 0.0f, 4.0f};
inline constexpr Vector3 kDeckMax{16.0f, 3.5f, 10.0f};
inline constexpr float kLeaningLadderDegrees = 20.0f; // from upright
// The crouch tunnel, entered from its south end; too low inside to stand (the roof clears a
// crouch and the step it may lift over, no more).
inline constexpr Vector3 kTunnelMin{-16.0f, 0.0f, -2.0f};
inline constexpr Vector3 kTunnelMax{-10.0f, 1.55f, 6.0f};
// The range: plates along the east side, facing the yard.
inline constexpr float kRangeX = 27.0f;
inline constexpr float kTargetZ[] = {-12.0f, -8.0f, -4.0f, 0.0f, 4.0f};
// The pad on the drop's floor that lifts the player back to the spawn.
inline constexpr Vector3 kReturnPad{0.0f, kDropFloor, 30.0f};
inline constexpr Vector3 kReturnPadSize{8.0f, 2.0f, 6.0f};
} // namespace training

} // namespace mordane

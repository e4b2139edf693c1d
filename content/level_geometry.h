#pragma once
// The solid boxes a layout stands for: the boundary wall round the arena, the walls, lintels and
// roofs of its buildings, and its own boxes. The level builder makes one static collider a box;
// the winnability checks walk between the same boxes.
#include <vector>

#include <glm/vec3.hpp>

#include "content/level_layout.h"

namespace mordane
{

inline constexpr float kBoundaryWallMetres = 1.0f; // thickness, built just outside the arena
inline constexpr float kRoofMetres = 0.2f;

// Turns a vector by `yawDegrees` about +Y (yaw 90 takes +Z to +X).
glm::vec3 RotateYaw(const glm::vec3& v, float yawDegrees);

std::vector<LevelBox> BuildingBoxes(const LevelBuilding& building);
std::vector<LevelBox> BoundaryBoxes(const LevelArena& arena);
// Boundary, then buildings in file order, then the layout's boxes.
std::vector<LevelBox> LevelSolids(const LevelLayout& layout);

} // namespace mordane

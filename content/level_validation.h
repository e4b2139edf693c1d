#pragma once
// Checks that a loaded layout can be won: everything stands inside the arena and clear of the
// geometry, everything the player must reach can be walked to from the player spawner, and the
// level carries what its chapter's objectives need. Each fault is one line naming the file, the
// line and the field path, e.g. "levels/mission_07.json:42: enemies[3]: cannot be walked to".
#include <string>
#include <vector>

#include "content/level_layout.h"

namespace mordane
{

inline constexpr int kSurvivalLevel = 0;

// How far from its spawner point a target's model may reach; nothing solid may stand closer.
float TargetClearanceMetres(TargetKind kind);
inline constexpr float kItemReachMetres = 1.5f; // the player uses an item from this close

// `level` is the mission number (1..20) or kSurvivalLevel. Empty when the level can be won.
// A mission holds exactly the objective items of its entry in the game state record's pickup
// table, which the pickup hook counts down to exactly 0.
std::vector<std::string> CheckLevelWinnable(const LevelLayout& layout, int level);

// Over all twenty missions, mission n at n - 1: the enemy count climbs with the mission number
// (a dip of one is allowed), and each chapter's enemies are more numerous and no less skilled
// than the chapter before.
std::vector<std::string> CheckEnemyProgression(const std::vector<LevelLayout>& missions);

} // namespace mordane

#pragma once
// Turns a level layout into scene objects: static geometry with colliders and materials, the
// player spawner, target spawners, enemies, hostages with their rescue triggers, objective items,
// pickups and props. Each mission's layout is a template "Levels/MissionNN".
#include "content/level_layout.h"

#include <string>

namespace mordane
{

class GameObject;

// The template path of mission n (1..20): "Levels/Mission07".
std::string LevelTemplatePath(int mission);
inline constexpr const char* kSurvivalLevelTemplate = "Levels/Survival";

// Builds the level's objects under one root named after the layout. `mission` is 1..20, or 0 for
// the survival arena (whose waves take their difficulty as they come).
GameObject* BuildLevel(const LevelLayout& layout, int mission);

// The level as scenery only: atmosphere, ground, walls and buildings, and what turns, drifts and
// flies; nobody in it. The story pages stand on these.
GameObject* BuildLevelScenery(const LevelLayout& layout);

// Registers every level template from the loaded layouts.
void RegisterLevelTemplates(const std::vector<LevelLayout>& missions, const LevelLayout& survival);

} // namespace mordane

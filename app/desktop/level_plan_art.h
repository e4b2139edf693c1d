#pragma once
// A mission's plan as the mission panel shows it: the level's own layout seen from above, drawn
// from its file (ground, walls and buildings, cover, where the player starts, the enemies, the
// hostages and the targets), so each mission's briefing shows its own ground.
#include "app/render/image.h"

namespace mordane
{

struct LevelLayout;

inline constexpr int kLevelPlanWidth = 300;
inline constexpr int kLevelPlanHeight = 200;

// Paints `layout` into `out` (resized to the plan's size), north up.
void PaintLevelPlan(const LevelLayout& layout, RgbaImage& out);

} // namespace mordane

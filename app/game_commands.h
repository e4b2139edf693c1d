#pragma once
// Console commands that drive the game: start a level as the menus would, print and check the
// game state record, and play through the kits' own routines.
#include "app/app_context.h"
#include "app/console.h"

namespace mordane
{

void RegisterGameCommands(Console& console, AppContext& app);

// Sets the game state as the selection screens would and asks for the level scene.
void StartMission(int mission);
void StartSurvival();
// The training ground, as its TRAINING buttons would.
void StartTraining();

} // namespace mordane

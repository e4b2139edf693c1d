#pragma once
// `mordane --demo`: a short tour the game plays by itself, printing its progress.
#include "app/app_context.h"

namespace mordane
{

class Engine;

// Returns 0 when the tour completed (the mission was won), 1 otherwise.
int RunDemo(Engine& engine, AppContext& app);

} // namespace mordane

#pragma once
// Headless play: fixed real steps, no window and no sound, driven by a script, --exec or the demo.
#include "app/app_context.h"
#include "app/console.h"

namespace mordane
{

class Engine;

int RunHeadless(Engine& engine, Console& console, AppContext& app);

// Advances `frames` frames of the fixed step, recording each frame's wall time.
void AdvanceFrames(Engine& engine, AppContext& app, long frames);
// Advances frames until the scene named `scene` runs; false once `seconds` of game time pass first.
bool AdvanceUntilScene(Engine& engine, AppContext& app, const char* scene, double seconds = 5.0);

} // namespace mordane

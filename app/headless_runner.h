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

} // namespace mordane

#pragma once
// The game in a desktop window: the window and its OpenGL 3.3 context, the measured-step loop,
// the devices, the console window, scripts played alongside the frames, screenshots, and the
// player's settings file. Returns the process exit code (4 when no window or context can be had).
#include "app/app_context.h"
#include "app/console.h"

namespace mordane
{

class Engine;

int RunDesktop(Engine& engine, Console& console, AppContext& app);

} // namespace mordane

#pragma once
// Console commands on the player's settings (whichever keeper the frontend installed): change
// one, bind an action, list them, read and assert one.
#include "app/console.h"

namespace mordane
{

void RegisterSettingsCommands(Console& console);

} // namespace mordane

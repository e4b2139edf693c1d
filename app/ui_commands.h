#pragma once
// Console commands that work the screens as a player would: click a button by name, tap a key,
// list what is shown, and check texts and panels.
#include "app/console.h"

namespace mordane
{

void RegisterUiCommands(Console& console);

} // namespace mordane

#pragma once
// Console commands that set how the simulated ad networks answer from now on.
#include "app/console.h"

namespace mordane
{

void RegisterAdsCommands(Console& console);

} // namespace mordane

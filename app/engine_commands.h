#pragma once
// Console commands that need no game: time, the profile, the log, scenes and tags.
#include "app/app_context.h"
#include "app/console.h"

namespace mordane
{

void RegisterEngineCommands(Console& console, AppContext& app);

// The value of a stored key as the console prints it; false when absent.
bool StoredValueText(PrefStore& store, const std::string& key, std::string& out);

} // namespace mordane

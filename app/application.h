#pragma once
// One run of the game: opens the profile, boots the engine and the content, then plays in the
// window or runs headless (script, --exec, demo). Returns the process exit code.
#include "app/options.h"

namespace mordane
{

int RunApplication(const Options& options);

// Exit codes besides the console's 0/1/2.
inline constexpr int kExitProfileProblem = 3;
inline constexpr int kExitStartupProblem = 4;

} // namespace mordane

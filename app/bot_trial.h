#pragma once
// `mordane --bot expert|newcomer --mission N` (or `--wave N`): one bot plays one mission, or one
// survival wave, from the start with the loadout a player reaching it could have bought, and
// prints one line: cleared or failed, the seconds of play, what health was left.
#include "app/app_context.h"

namespace mordane
{

class Engine;

// 0 when the bot cleared it, 1 when it failed or ran out of time.
int RunBotTrial(Engine& engine, AppContext& app);

} // namespace mordane

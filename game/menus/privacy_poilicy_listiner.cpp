/*
 * Destroys its own panel object on Accept and stores nothing.
 */
#include "game/menus/privacy_poilicy_listiner.h"

#include "engine/core/game_object.h"

namespace mordane
{

void PrivacyPoilicyListiner::Accept()
{
    Destroy(&gameObject());
}

} // namespace mordane

/*
 * Ends the application on Yes and destroys only its own panel on No.
 */
#include "game/menus/quit_menu_listiner.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"

namespace mordane
{

void QuitMenuListiner::Yes()
{
    Application::Quit();
}

void QuitMenuListiner::No()
{
    Destroy(&gameObject());
}

} // namespace mordane

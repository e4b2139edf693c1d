/*
 * Makes a new main menu from its panel resource on each call.
 */
#include "game/menus/main_menu_route.h"

#include "game/state/scene_names.h"

#include "engine/core/resources.h"

namespace mordane
{

void OpenMainMenu()
{
    Instantiate(Resources::Load(names::kMainMenuPanel));
}

} // namespace mordane

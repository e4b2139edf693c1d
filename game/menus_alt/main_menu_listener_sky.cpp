/*
 * Swaps the sky main menu for another screen. Both handlers find the menu by its tag, remove it
 * and then open what comes next; a menu that is not found does not hold up the next screen.
 */
#include "game/menus_alt/main_menu_listener_sky.h"

#include "game/menus/main_menu_route.h"
#include "game/menus/menu_sounds.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"

namespace mordane
{
namespace
{
void CloseSkyMainMenu()
{
    if (GameObject* menu = GameObject::FindWithTag(names::kSkyMainMenu))
    {
        Destroy(menu);
    }
}
} // namespace

void MainMenuListenerSky::Play()
{
    PlayMenuSound(clips::kButtonClick);
    CloseSkyMainMenu();
    Instantiate(Resources::Load(names::kGameModeSelectionPanel));
}

void MainMenuListenerSky::Back()
{
    PlayMenuSound(clips::kBack);
    CloseSkyMainMenu();
    OpenMainMenu();
}

} // namespace mordane

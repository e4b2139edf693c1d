#include "game/menus/main_menu_route.h"

#include "game/state/scene_names.h"

#include "engine/core/resources.h"
#include "engine/log/log.h"

namespace mordane
{

void OpenMainMenu()
{
    if (Resources::Exists(names::kMainMenuPanel))
    {
        Instantiate(Resources::Load(names::kMainMenuPanel));
        return;
    }
    Log::Info(std::string("No \"") + names::kMainMenuPanel +
              "\" in this build: the mode menu opens in its place");
    Instantiate(Resources::Load(names::kModeSelectionMenu));
}

} // namespace mordane

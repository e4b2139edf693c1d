/*
 * Puts the shared menu state in order, then builds one of two screens; timeScale is static, so a
 * value left by an earlier scene would otherwise carry over into the menus.
 */
#include "game/menus/start_game.h"

#include "game/menus/main_menu_route.h"
#include "game/menus/menu_sounds.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

#include "engine/core/resources.h"
#include "engine/core/time.h"

namespace mordane
{
void StartGame::Start()
{
    Constants::Get().sceneToLoad = LevelKind::Menus;
    PlayMenuSound(clips::kMainMenu);
    Time::timeScale = 1.0f;
    if (Constants::Get().firstTime)
    {
        Instantiate(Resources::Load(names::kModeSelectionMenu));
    }
    else
    {
        OpenMainMenu();
    }
}

} // namespace mordane

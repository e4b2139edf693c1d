/*
 * Closes the wheel's screen, resets the scene to load and builds the sky main menu; the last two
 * steps happen even if no object carries the screen's tag.
 */
#include "game/menus_alt/mode_selection_listner.h"

#include "game/menus/menu_sounds.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"

namespace mordane
{

void ModeSelectionListner::Back()
{
    PlayMenuSound(clips::kBack);
    if (GameObject* screen = GameObject::FindWithTag(names::kModeSelection))
    {
        Destroy(screen);
    }
    Constants::Get().sceneToLoad = LevelKind::Menus;
    Instantiate(Resources::Load(names::kSkyMainMenuPanel));
}

} // namespace mordane

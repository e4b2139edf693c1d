/*
 * Records Training as the scene to load before building the loading panel, so the choice already
 * stands when the panel appears.
 */
#include "game/menus/training_load.h"

#include "game/menus/menu_sounds.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

#include "engine/core/resources.h"

namespace mordane
{

void TrainingLoad()
{
    PlayMenuSound(clips::kButtonClick);
    Constants::Get().sceneToLoad = LevelKind::Training;
    Instantiate(Resources::Load(names::kLoadingMenu));
}

} // namespace mordane

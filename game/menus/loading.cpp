#include "game/menus/loading.h"

#include "game/state/constants.h"

#include "engine/core/scene_manager.h"

namespace mordane
{

// The scene list is numbered as sceneToLoad counts: 0 menus, 1 missions, 2 survival, 3 story.
void Loading::Start()
{
    SceneManager::LoadScene(Constants::Get().sceneToLoad);
}

} // namespace mordane

#include "game/menus/loading.h"

#include "game/state/constants.h"

#include "engine/core/scene_manager.h"

namespace mordane
{

// The scene list is numbered as the level kinds are.
void Loading::Start()
{
    SceneManager::LoadScene(SceneNumber(Constants::Get().sceneToLoad));
}

} // namespace mordane

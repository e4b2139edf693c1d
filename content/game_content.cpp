#include "content/game_content.h"

#include "engine/core/scene_manager.h"

namespace mordane
{

void RegisterGameContent()
{
    // The scene list is numbered as the loading panel expects it.
    SceneManager::Register(0, "MainMenu", [] {});
    SceneManager::Register(1, "Chapters", [] {});
    SceneManager::Register(2, "Survival", [] {});
    SceneManager::Register(3, "Story", [] {});
}

} // namespace mordane

#pragma once
// The menu scenes as the mode menu and the sky screens see them: a main menu that is only its
// tagged root, and the four scenes they load, each an empty object named after it. Loads the
// menu scene.
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/state/scene_names.h"

namespace mordane::test
{

inline void RegisterStandInMenuScenes()
{
    Resources::Register(names::kMainMenuPanel,
                        []
                        {
                            GameObject* root = GameObject::Create("MainMenu");
                            root->tag = names::kMainMenu;
                            return root;
                        });
    SceneManager::Register(0, names::kMainMenuScene, [] { GameObject::Create("menu scene"); });
    SceneManager::Register(1, names::kChaptersScene, [] { GameObject::Create("mission scene"); });
    SceneManager::Register(2, names::kSurvivalScene, [] { GameObject::Create("survival scene"); });
    SceneManager::Register(3, "Story", [] { GameObject::Create("story scene"); });
    SceneManager::LoadScene(0);
}

} // namespace mordane::test

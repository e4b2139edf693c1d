/*
 * Takes the player out of an in-level screen: a restart destroys the screen and creates the
 * loading panel, while a menu return covers the screen in a coroutine and then loads the main
 * menu.
 */
#include "game/menus/level_fail_menu_script.h"

#include "game/state/constants.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "kits/loader/scene_loader.h"

namespace mordane
{

void LevelFailMenuScript::Restart()
{
    RestartLevelFromScreen(names::kFailedMenu);
}

void LevelFailMenuScript::Menu()
{
    // The scene load comes only after the coroutine's wait, so the two state writes below are in
    // place before it.
    StartCoroutine(MenuReturnSequence(loadingPanel));
    Constants::Get().sceneToLoad = LevelKind::Menus;
    Constants::Get().firstTime = false;
}

void RestartLevelFromScreen(const char* rootTag)
{
    if (GameObject* root = GameObject::FindWithTag(rootTag))
    {
        Destroy(root);
    }
    Instantiate(Resources::Load(names::kLoadingMenu));
}

Coroutine MenuReturnSequence(Handle<GameObject> loadingPanel)
{
    if (GameObject* cover = loadingPanel.Get())
    {
        cover->SetActive(true);
    }
    co_await WaitForSeconds{kMenuReturnCoverSeconds};
    // The handle is resolved again because the cover may have been destroyed during the wait.
    if (GameObject* cover = loadingPanel.Get())
    {
        cover->SetActive(false);
    }
    SceneLoader::Instance().LoadLevel(names::kMainMenuScene);
}

} // namespace mordane

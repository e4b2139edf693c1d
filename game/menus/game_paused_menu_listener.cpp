/*
 * Runs the pause screen's buttons and its Escape key. Resume undoes what the HUD's pause sequence
 * did: it brings the level back through the controller for the current level kind, destroys the
 * screen and restarts game time. Menu and Restart leave the level through shared sequences, while
 * the settings, medikit and grenade panels open on top and leave the screen in place.
 */
#include "game/menus/game_paused_menu_listener.h"

#include "game/menus/hud_menu_listener.h"
#include "game/menus/level_fail_menu_script.h"
#include "game/menus/menu_sounds.h"
#include "game/mission/game_manager.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"
#include "game/survival/game_manager_survival.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"

#include <string>

namespace mordane
{
namespace
{
// The time scale is not touched here, so the level stays stopped beneath the new panel.
void OpenPanel(const char* path)
{
    PlayMenuSound(clips::kButtonClick);
    Instantiate(Resources::Load(path));
}
} // namespace

void GamePausedMenuListener::Start()
{
    instance_ = Handle<GamePausedMenuListener>(this);
    // The label is filled once here; later changes, such as a sale in a shop opened above this
    // screen, have to call UpdateCashStatus themselves.
    UpdateCashStatus();
}

void GamePausedMenuListener::Update()
{
    if (!Input::GetKeyDown(KeyCode::Escape))
    {
        return;
    }
    for (const char* onTop : {names::kSettingsMenu, names::kGranadeMenu, names::kMedikitMenu, names::kOtherOptionsPanel})
    {
        if (GameObject::FindWithTag(onTop) != nullptr)
        {
            return; // that panel's own way back comes first
        }
    }
    Resume();
}

// The HUD ignores keys in the frame it is shown again, so the Escape that resumes play does not
// pause it once more. With any other level kind only the screen goes and time restarts.
void GamePausedMenuListener::Resume()
{
    if (Constants::Get().sceneToLoad == LevelKind::Mission)
    {
        if (GameManager* manager = GameManager::Instance())
        {
            manager->ShowEveryThing();
        }
    }
    if (Constants::Get().sceneToLoad == LevelKind::Survival)
    {
        if (GameManagerSurvival* manager = GameManagerSurvival::Instance())
        {
            manager->ShowEveryThing();
        }
    }
    if (GameObject* screen = GameObject::FindWithTag(names::kPausedMenu))
    {
        Destroy(screen);
    }
    Time::timeScale = 1.0f;
}

void GamePausedMenuListener::Menu()
{
    // Game time stands still under the pause screen; the cover's wait needs it running.
    Time::timeScale = 1.0f;
    // The sequence runs on this component, so unlike Resume this does not destroy the screen here.
    StartCoroutine(MenuReturnSequence(loadingPanel));
    Constants::Get().sceneToLoad = LevelKind::Menus;
}

// Time stays stopped: the reloaded level's player sets it running when it starts.
void GamePausedMenuListener::Restart()
{
    RestartLevelFromScreen(names::kPausedMenu);
}

void GamePausedMenuListener::ShowSettings()
{
    OpenPanel(names::kSettingsMenuPanel);
}

void GamePausedMenuListener::ShowMedikitPanel()
{
    OpenPanel(names::kMedikitPanel);
}

void GamePausedMenuListener::ShowGrandesPanel()
{
    OpenPanel(names::kGranadePanel);
}

void GamePausedMenuListener::UpdateCashStatus()
{
    if (Text* label = cash.Get())
    {
        label->text = std::to_string(PlayerPrefs::GetInt(prefkeys::kTotalCash, 0));
    }
}

} // namespace mordane

/*
 * Turns a button's object name into a game mode, a scene choice and the next screen. Start wires
 * the button to OnClick, which handles one-on-one and back directly and sends the two lockable
 * modes through StartIfUnlocked. That either runs TT or RR and builds the loading panel, or shows
 * why the mode is locked. The choice goes both to the stored preferences and to Constants, before
 * the next screen is built. Listeners with the same DialogPanel share its message, so a new locked
 * message first stops their timers.
 */
#include "game/menus_alt/game_mode_selection_listener.h"

#include "game/menus/menu_sounds.h"
#include "game/menus/timed_message.h"
#include "game/menus_alt/own_button.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/prefs/player_prefs.h"

namespace mordane
{
namespace
{
// The "GameMode" values of the three fighting modes.
constexpr int kOneOnOne = 0;
constexpr int kTagTeam = 2;
constexpr int kRoyalRumble = 3;

// Only a stored 1 unlocks; a missing key reads as 0 and stays locked.
bool Unlocked(std::string_view key)
{
    return PlayerPrefs::GetInt(key, 0) == 1;
}

void CloseModeScreenFor(const char* templatePath)
{
    // The screen is looked up by tag, as the listener holds no handle to its root; if none is
    // found, the next screen still opens.
    if (GameObject* screen = GameObject::FindWithTag(names::kGameModeSelection))
    {
        Destroy(screen);
    }
    Instantiate(Resources::Load(templatePath));
}
} // namespace

void GameModeSelectionListener::Start()
{
    if (GameObject* panel = DialogPanel.Get(); panel != nullptr && panel->activeSelf())
    {
        panel->SetActive(false);
    }
    WireOwnButton(*this);
}

void GameModeSelectionListener::OnClick(const std::string& btn)
{
    if (btn == "OneOnOne")
    {
        PlayMenuSound(clips::kButtonClick);
        PlayerPrefs::SetInt(prefkeys::kGameMode, kOneOnOne);
        PlayerPrefs::SetInt(prefkeys::kScene, SceneNumber(LevelKind::Mission));
        Constants::Get().sceneToLoad = LevelKind::Mission;
        // One on one is the squad's missions: pick the chopper, then the level.
        CloseModeScreenFor(names::kVahicleSelectionSkyPanel);
    }
    else if (btn == "TagTeam")
    {
        StartIfUnlocked(prefkeys::kUnlockModeTT, &GameModeSelectionListener::TT, kTagTeamLocked);
    }
    else if (btn == "RoyalRumble")
    {
        StartIfUnlocked(prefkeys::kUnlockModeRR, &GameModeSelectionListener::RR, kRoyalRumbleLocked);
    }
    else if (btn == "BackButton")
    {
        PlayMenuSound(clips::kBack);
        CloseModeScreenFor(names::kSkyMainMenuPanel);
    }
}

void GameModeSelectionListener::TT()
{
    PlayerPrefs::SetInt(prefkeys::kGameMode, kTagTeam);
    PlayerPrefs::SetInt(prefkeys::kScene, SceneNumber(LevelKind::Survival));
    Constants::Get().sceneToLoad = LevelKind::Survival;
}

void GameModeSelectionListener::RR()
{
    PlayerPrefs::SetInt(prefkeys::kGameMode, kRoyalRumble);
    Constants::Get().sceneToLoad = LevelKind::Story;
    PlayerPrefs::SetInt(prefkeys::kScene, SceneNumber(LevelKind::Story));
}

void GameModeSelectionListener::ShowDialogue(const std::string& msg)
{
    StartCoroutine(ShowTimedMessage(DialogPanel, msg, kDialogueSeconds));
}

void GameModeSelectionListener::StartIfUnlocked(std::string_view unlockKey,
                                                void (GameModeSelectionListener::*mode)(),
                                                const char* lockedMessage)
{
    PlayMenuSound(clips::kButtonClick);
    if (!Unlocked(unlockKey))
    {
        ShowLockedMessage(lockedMessage);
        return;
    }
    (this->*mode)();
    // Its level, as the game's restarts and the story start load one.
    Instantiate(Resources::Load(names::kLoadingMenu));
}

void GameModeSelectionListener::ShowLockedMessage(const std::string& msg)
{
    // The mode buttons share one panel: the wait another button started would hide this message
    // before its time, so every button's wait on it stops, not only this one's.
    for (GameModeSelectionListener* listener : FindObjectsOfType<GameModeSelectionListener>())
    {
        if (listener->DialogPanel == DialogPanel)
        {
            // Say tag team is pressed at 0 s and royal rumble at 1.5 s: the first timer would hide
            // the panel at 2 s, but with it stopped the second message stays until 3.5 s.
            listener->StopAllCoroutines();
        }
    }
    ShowDialogue(msg);
}

} // namespace mordane

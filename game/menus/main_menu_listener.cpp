/*
 * Runs the main menu: its buttons create other panels from resources by name, open the store page,
 * quit the game or ask the ads controller for an ad. Awake registers the live instance, and Start
 * then seeds the cash of a new profile and fills the label. Play replaces this menu with the
 * inventory panel, while the other panels open on top of it.
 */
#include "game/menus/main_menu_listener.h"

#include "game/ads/zv_ads_controller.h"
#include "game/menus/menu_sounds.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "kits/platform/app_store.h"

#include <string>

namespace mordane
{
namespace
{
void Open(const char* panel)
{
    Instantiate(Resources::Load(panel));
}
} // namespace

void MainMenuListener::Awake()
{
    instance_ = Handle<MainMenuListener>(this);
}

void MainMenuListener::Start()
{
    // Tests for the key and not for a zero balance, so a player who has spent everything is not
    // given the starting cash again. It runs before the label update, which would otherwise show 0
    // on a new profile.
    if (!PlayerPrefs::HasKey(prefkeys::kTotalCash))
    {
        PlayerPrefs::SetInt(prefkeys::kTotalCash, kStartingCash);
    }
    UpdateCashStatus();
}

void MainMenuListener::Update()
{
    // Each press asks again, over whatever is shown; but the settings panel takes it for its own
    // back (out of a key wait, or shut), so no question comes up behind it.
    if (Input::GetKeyDown(KeyCode::Escape) && GameObject::FindWithTag(names::kSettingsMenu) == nullptr)
    {
        Open(names::kQuitMenuPanel);
    }
}

void MainMenuListener::Play()
{
    PlayMenuSound(clips::kButtonClick);
    // Destroys the menu by its root tag, so the inventory panel takes its place.
    if (GameObject* menu = GameObject::FindWithTag(names::kMainMenu))
    {
        Destroy(menu);
    }
    Open(names::kInventoryPanel);
}

void MainMenuListener::Inventory()
{
    Play();
}

void MainMenuListener::RateUs()
{
    PlayMenuSound(clips::kButtonClick);
    AppStore::OpenDetails(AppStore::ApplicationIdentifier());
}

void MainMenuListener::MoreGames()
{
    PlayMenuSound(clips::kButtonClick);
    Open(names::kMoreGamesPanel);
}

void MainMenuListener::Quit()
{
    PlayMenuSound(clips::kButtonClick);
    Open(names::kQuitMenuPanel);
}

void MainMenuListener::Settings()
{
    PlayMenuSound(clips::kButtonClick);
    Open(names::kSettingsMenuPanel);
}

void MainMenuListener::PrivacyPolicy()
{
    PlayMenuSound(clips::kButtonClick);
    Open(names::kPrivacyPolicyPanel);
}

void MainMenuListener::Yes()
{
    Application::Quit();
}

void MainMenuListener::No()
{
    // Only hides the panel; the object stays and can be shown again.
    if (GameObject* panel = ExitPanel.Get())
    {
        panel->SetActive(false);
    }
}

void MainMenuListener::VireoAd()
{
    zv_AdsController::Instance()->ShowVireoAd();
}

void MainMenuListener::Interstitial()
{
    zv_AdsController::Instance()->ShowInterstitial();
}

void MainMenuListener::QuilloReward()
{
    zv_AdsController::Instance()->QuilloReward();
}

void MainMenuListener::VireoRewardAd()
{
    zv_AdsController::Instance()->VireoReward();
}

// Reads the saved balance afresh, so call it after a change to the cash to bring the label up to
// date; the label does not follow the profile by itself.
void MainMenuListener::UpdateCashStatus()
{
    const int cash = PlayerPrefs::GetInt(prefkeys::kTotalCash, 0);
    if (Text* label = totalCash.Get())
    {
        label->text = std::to_string(cash);
    }
    Log::Info("current cash " + std::to_string(cash));
}

} // namespace mordane

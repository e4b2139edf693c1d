/*
 * Runs an offer to watch a video for a reward. A press on the button prefers the primary network's
 * rewarded ad, whose reward comes back through the ads controller as health. Otherwise it plays
 * the secondary network's video and, if that is watched to the end, runs the functions in
 * RewadFunction. With neither available it shows a short message. Start must have found the player
 * for the health reward to have any effect.
 */
#include "game/ads/zv_watch_video.h"

#include "game/ads/zv_ads_controller.h"
#include "game/menus/game_paused_menu_listener.h"
#include "game/menus/inventory_manager.h"
#include "game/menus/level_selection_listener.h"
#include "game/menus/main_menu_listener.h"
#include "game/menus/timed_message.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kits/ads/vireo_ads.h"
#include "kits/fps/camera_rig.h"
#include "kits/fps/player_vitals.h"

namespace mordane
{

void zv_WatchVideo::Start()
{
    if (Button* button = WatchVideoButton.Get())
    {
        // The listener holds a handle, so a press after this offer is gone does nothing.
        Handle<zv_WatchVideo> self(this);
        button->onClick.AddListener(
            [self]
            {
                if (zv_WatchVideo* offer = self.Get())
                {
                    offer->ShowWatchVideo();
                }
            });
    }
    // Told from the scene itself, as the shops do: the scene number to load stays a level's when
    // the player backs out to the menus.
    if (SceneManager::ActiveSceneName() != names::kMainMenuScene)
    {
        // Any missing link, be it rig, player or vitals, leaves the handle empty, and HealthReward
        // then does nothing.
        if (CameraRig* rig = CameraRig::Main())
        {
            if (GameObject* player = rig->playerObj.Get())
            {
                PlayerVitalsComponent = Handle<PlayerVitals>(player->GetComponent<PlayerVitals>());
            }
        }
    }
}

void zv_WatchVideo::Update()
{
    // Latched: a video once reported ready counts until it is shown.
    if (VireoAds::IsReady())
    {
        isReady = true;
    }
}

void zv_WatchVideo::ShowWatchVideo()
{
    zv_AdsController* ads = zv_AdsController::Instance();
    // On this path RewadFunction is not run; the controller calls HealthReward itself.
    if (ads->rewardedAd && ads->rewardedAd->IsLoaded())
    {
        ads->ShowRewarded();
        return;
    }
    if (!isReady)
    {
        // Stops a message still running, so that pressing again restarts its time instead of
        // leaving two timers on one panel.
        StopAllCoroutines();
        StartCoroutine(ShowDialogue("NO VIDEO ADS AVALIBLE!"));
        return;
    }
    Handle<zv_WatchVideo> self(this);
    VireoAds::Show(VireoAds::kDefaultPlacement,
                   [self](ShowResult result)
                   {
                       if (zv_WatchVideo* offer = self.Get())
                       {
                           offer->HandleShowResult(result);
                       }
                   });
    // Clears the latch; until Update sees a ready video again, a press without a loaded rewarded
    // ad gives the message.
    isReady = false;
}

void zv_WatchVideo::HandleShowResult(ShowResult result)
{
    if (result != ShowResult::Finished)
    {
        // Failed and skipped grant nothing; the controller's handler writes their lines.
        zv_AdsController::HandleShowResult(result);
        return;
    }
    // An empty list grants nothing, even for a finished video.
    for (const std::function<void()>& reward : RewadFunction)
    {
        reward();
    }
}

void zv_WatchVideo::CashReward()
{
    // A missing total counts as 0, so a first reward leaves exactly kCashReward. The sum is stored
    // before the screens are told to update. The checks below are independent, so several open
    // screens can be refreshed by one reward.
    PlayerPrefs::SetInt(prefkeys::kTotalCash, PlayerPrefs::GetInt(prefkeys::kTotalCash, 0) + kCashReward);
    // Every open screen that shows cash, each on its own.
    if (GameObject::FindWithTag(names::kMainMenu) != nullptr)
    {
        if (MainMenuListener* menu = MainMenuListener::Instance())
        {
            menu->UpdateCashStatus();
        }
    }
    if (GameObject::FindWithTag(names::kModeMenu) != nullptr)
    {
        if (LevelSelectionListener* menu = LevelSelectionListener::Instance())
        {
            menu->UpdateCashStatus();
        }
    }
    if (GameObject::FindWithTag(names::kInventoryMenu) != nullptr)
    {
        if (InventoryManager* shop = InventoryManager::Instance())
        {
            shop->UpdateCashStatus();
        }
    }
    if (GameObject::FindWithTag(names::kPausedMenu) != nullptr)
    {
        if (GamePausedMenuListener* pause = GamePausedMenuListener::Instance())
        {
            pause->UpdateCashStatus();
        }
    }
}

void zv_WatchVideo::HealthReward()
{
    PlayerVitals* vitals = PlayerVitalsComponent.Get();
    // At full health no heal is made: with 100 of 100 the call is skipped, with 99 it goes ahead.
    if (vitals != nullptr && vitals->hitPoints < vitals->maximumHitPoints)
    {
        vitals->HealPlayer(kHealthReward, false);
    }
}

// Not a coroutine itself: it hands back the one from ShowTimedMessage, which runs once
// StartCoroutine is given it.
Coroutine zv_WatchVideo::ShowDialogue(std::string message)
{
    return ShowTimedMessage(_DialoguePanel, std::move(message), kMessageSeconds);
}

} // namespace mordane

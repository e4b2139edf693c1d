/*
 * Loads and shows ads from two networks through one shared controller. Awake settles which
 * instance stays and fills in its ids, then Start initializes the networks and requests the first
 * interstitial and rewarded ad. Showing an interstitial requests its successor straight away,
 * while a rewarded ad is replaced from its own events. A reward earned on the primary network goes
 * to a zv_WatchVideo found in the scene; results of the secondary network's videos started here
 * are only logged.
 */
#include "game/ads/zv_ads_controller.h"

#include "game/ads/zv_watch_video.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/log/log.h"
#include "kits/ads/ad_settings.h"
#include "kits/ads/quillo_ads.h"
#include "kits/ads/vireo_ads.h"

#include <cstdio>

namespace mordane
{
namespace
{
constexpr const char* kTemplate = "AdsController";

// A double as it reads by default: 1 as "1", 2.5 as "2.5".
std::string AmountText(double amount)
{
    // %g writes at most six significant digits, so 32 bytes are enough for any double; 1234567
    // comes out as 1.23457e+06.
    char text[32];
    std::snprintf(text, sizeof text, "%g", amount);
    return text;
}

// A handler that runs while the controller lives.
template <class... Args, class F> std::function<void(Args...)> While(zv_AdsController* self, F f)
{
    // The closure keeps a handle instead of the raw pointer, so an event that arrives after the
    // controller is gone does nothing.
    Handle<zv_AdsController> alive(self);
    return [alive, f](Args... args)
    {
        if (zv_AdsController* c = alive.Get())
        {
            f(*c, args...);
        }
    };
}
} // namespace

zv_AdsController* zv_AdsController::Instance()
{
    if (zv_AdsController* c = instance_.Get())
    {
        return c;
    }
    // Covers a call made before the scene's own controller has had its Awake. Caching the result
    // spares later calls the search.
    if (zv_AdsController* found = FindObjectOfType<zv_AdsController>())
    {
        instance_ = Handle<zv_AdsController>(found);
        return found;
    }
    if (Resources::Exists(kTemplate))
    {
        if (GameObject* made = Instantiate(Resources::Load(kTemplate)))
        {
            if (auto* c = made->GetComponentInChildren<zv_AdsController>(true))
            {
                instance_ = Handle<zv_AdsController>(c);
                return c;
            }
        }
    }
    // Reached when there is no template, or when what it made carries no controller.
    auto* c = GameObject::Create(kTemplate)->AddComponent<zv_AdsController>();
    instance_ = Handle<zv_AdsController>(c);
    return c;
}

void zv_AdsController::Awake()
{
    // Instance() may have registered this very object already, so a filled handle alone does not
    // mark a duplicate; it must point to another controller. A duplicate leaves with registered_
    // still false, which makes its Start do nothing.
    if (instance_ && instance_.Get() != this)
    {
        Destroy(&gameObject());
        return;
    }
    instance_ = Handle<zv_AdsController>(this);
    registered_ = true;
    DontDestroyOnLoad(&gameObject());
    const AdSettings& settings = AdSettings::Current();
    testMode = settings.testMode;
    // An id already set on the component wins, and only an empty one is taken from the settings.
    // testMode has no such rule and is always overwritten.
    VireoID = VireoID.empty() ? settings.secondaryGameId : VireoID;
    interstitialID = interstitialID.empty() ? settings.interstitialUnitId : interstitialID;
    rewardAdID = rewardAdID.empty() ? settings.rewardedUnitId : rewardAdID;
}

// Relies on Awake having filled in the ids, since they are passed on to the networks here.
void zv_AdsController::Start()
{
    if (!registered_)
    {
        return;
    }
    QuilloAds::Initialize(While<>(this, [](zv_AdsController& c) { c.Initialize(); }));
    // The leading :: is needed: inside this class the plain name VireoAds means the member
    // function, not the network's class. The check keeps a network that is already running from
    // being initialized again.
    if (!::mordane::VireoAds::IsInitialized())
    {
        ::mordane::VireoAds::Initialize(VireoID, testMode);
    }
    // Both requests go out at once, without waiting for the initialization callback, which only
    // logs.
    RequestInterstitial();
    RequestRewarded();
}

void zv_AdsController::Initialize() { Log::Info("ads are initialized"); }

// Each request builds a new ad object and drops the previous one. The handlers are attached before
// Load, so that no event of the load can be missed. They only log and touch no member, so they
// need no While guard.
void zv_AdsController::RequestInterstitial()
{
    interstitial = std::make_unique<QuilloInterstitial>(interstitialID);
    QuilloAdEvents& e = interstitial->events();
    e.loaded.Add([] { Log::Info("HandleAdLoaded event received"); });
    e.failedToLoad.Add([](const std::string& message)
                       { Log::Info("HandleFailedToReceiveAd event received with message: " + message); });
    e.opening.Add([] { Log::Info("HandleAdOpened event received"); });
    e.closed.Add([] { Log::Info("HandleAdClosed event received"); });
    e.leavingApplication.Add([] { Log::Info("HandleAdLeavingApplication event received"); });
    interstitial->Load(AdRequest{});
}

void zv_AdsController::RequestRewarded()
{
    rewardedAd = std::make_unique<QuilloRewarded>(rewardAdID);
    QuilloAdEvents& e = rewardedAd->events();
    e.loaded.Add([] { Log::Info("HandleRewardedAdLoaded event received"); });
    e.failedToLoad.Add(
        [](const std::string& message)
        { Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message); });
    e.opening.Add([] { Log::Info("HandleRewardedAdOpening event received"); });
    e.failedToShow.Add(
        [](const std::string& message)
        { Log::Info("HandleRewardedAdFailedToShow event received with message: " + message); });
    // Unlike the logging handlers, this one and the closed handler act on the controller, so they
    // go through While.
    e.earnedReward.Add(While<const Reward&>(this, [](zv_AdsController& c, const Reward& r)
                                            { c.HandleUserEarnedReward(r); }));
    // Closing requests the next ad even when no reward was earned, so an ad left early does not
    // leave the screens without a successor.
    e.closed.Add(While<>(this,
                         [](zv_AdsController& c)
                         {
                             Log::Info("HandleRewardedAdClosed event received");
                             c.RequestRewarded();
                         }));
    rewardedAd->Load(AdRequest{});
}

// The amount and type go into the log line only; they do not change what the player gets. With no
// offer in the scene, nothing is granted.
void zv_AdsController::HandleUserEarnedReward(const Reward& reward)
{
    Log::Info("HandleRewardedAdRewarded event received for " + AmountText(reward.amount) + " " + reward.type);
    RequestRewarded();
    Log::Info("Quillo Rewarded Shown");
    // The primary network's reward is always health, through the first offer on screen.
    if (zv_WatchVideo* offer = FindObjectOfType<zv_WatchVideo>())
    {
        offer->HealthReward();
    }
}

void zv_AdsController::ShowQuilloElseVireo()
{
    Log::Info("showing vireo ad");
    ShowInterstitialElseVideo();
}

void zv_AdsController::VireoAds()
{
    ShowInterstitialElseVideo();
}

// Shows at most one ad per call: the return after the interstitial keeps the video from following
// it. When neither network has anything ready, the call does nothing.
void zv_AdsController::ShowInterstitialElseVideo()
{
    if (interstitial && interstitial->IsLoaded())
    {
        // Show must come before the request, which replaces the object held in interstitial.
        interstitial->Show();
        // The next one loads while this one is on screen.
        RequestInterstitial();
        return;
    }
    if (::mordane::VireoAds::IsReady())
    {
        ::mordane::VireoAds::Show();
    }
}

// No fallback here: without a loaded interstitial nothing is shown, and no new request is made.
void zv_AdsController::ShowInterstitial()
{
    if (interstitial && interstitial->IsLoaded())
    {
        interstitial->Show();
        RequestInterstitial();
    }
}

// Passes no callback, so the result of this video is not reported to the controller.
void zv_AdsController::ShowVireoAd()
{
    if (::mordane::VireoAds::IsReady())
    {
        ::mordane::VireoAds::Show();
    }
}

// Requests no successor itself; the earned and closed handlers set up in RequestRewarded do that.
void zv_AdsController::QuilloReward()
{
    if (rewardedAd && rewardedAd->IsLoaded())
    {
        rewardedAd->Show();
    }
}

void zv_AdsController::ShowRewarded()
{
    QuilloReward();
}

// The callback is a static member, so it needs no handle to a living controller.
void zv_AdsController::VireoReward()
{
    if (::mordane::VireoAds::IsReady())
    {
        ::mordane::VireoAds::Show(::mordane::VireoAds::kDefaultPlacement,
                                  &zv_AdsController::HandleShowResult);
    }
}

// Speaks for the primary network only; a ready secondary video does not count.
bool zv_AdsController::IsRewarded() const
{
    return rewardedAd && rewardedAd->IsLoaded();
}

// Also called by zv_WatchVideo for failed and skipped videos, so that their log lines are written
// in one place.
void zv_AdsController::HandleShowResult(ShowResult result)
{
    switch (result)
    {
    case ShowResult::Failed:
        Log::Error("The ad failed to be shown.");
        break;
    case ShowResult::Skipped:
        Log::Info("The ad was skipped before reaching the end.");
        break;
    case ShowResult::Finished:
        // The main menu's video pays nothing: only an offer on a screen grants its reward.
        Log::Info("ad finished, give reward");
        break;
    }
}

// Instance() does the real work by finding or making the controller. Initialize() only logs a
// line; the networks are started from the controller's Start.
void zv_InitializeAds::Awake()
{
    zv_AdsController::Instance()->Initialize();
}

} // namespace mordane

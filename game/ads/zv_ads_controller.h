#pragma once
// Stands between the game and the two ad networks; one instance, made on demand and kept across
// scene loads (a second one that comes with a later scene removes itself). It keeps one
// interstitial and one rewarded ad of the primary network loaded and offers the screens their
// shows; the secondary network's video is the fallback. Every handler logs one line.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/session.h"
#include "kits/ads/quillo_interstitial.h"
#include "kits/ads/quillo_rewarded.h"
#include "kits/ads/show_result.h"

#include <memory>
#include <string>

namespace mordane
{

struct Reward;

class zv_AdsController final : public Component
{
  public:
    // The registered controller; one found in the scene, or one made from the "AdsController"
    // template (a bare object when there is none), when none is registered.
    static zv_AdsController* Instance();

    // The publisher's settings, taken from the ads settings when the controller wakes.
    bool testMode = true;
    std::string VireoID;
    std::string interstitialID;
    std::string rewardAdID;

    std::unique_ptr<QuilloInterstitial> interstitial;
    std::unique_ptr<QuilloRewarded> rewardedAd;

    void Awake() override;
    void Start() override;

    void Initialize();
    // Shows an interstitial if one is loaded, else a secondary-network video if one is ready.
    void ShowQuilloElseVireo();
    void VireoAds();
    void ShowInterstitial();
    void ShowVireoAd();
    void QuilloReward();
    void ShowRewarded();
    void VireoReward();
    bool IsRewarded() const;
    void RequestInterstitial();
    void RequestRewarded();

    // The secondary network's answer to VireoReward.
    static void HandleShowResult(ShowResult result);

  private:
    void ShowInterstitialElseVideo();
    void HandleUserEarnedReward(const Reward& reward);

    static inline InstanceHandle<zv_AdsController> instance_;
    bool registered_ = false; // this one is the game's controller (not a copy that removes itself)
};

// Makes sure the ads controller exists as soon as a scene that carries this starts.
class zv_InitializeAds final : public Component
{
  public:
    void Awake() override;
};

} // namespace mordane

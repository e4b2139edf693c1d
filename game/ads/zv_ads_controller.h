#pragma once
// Stands between the game and the ad networks; one instance, created on demand, kept across
// scene loads. The networks themselves are wired in with the ads work; until then no ad is ever
// loaded, so a show request only logs and shows nothing.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/session.h"

namespace mordane
{

class zv_AdsController final : public Component
{
  public:
    // The registered controller, made from the "AdsController" template (or a bare object)
    // when none exists.
    static zv_AdsController* Instance();

    void Awake() override;

    void Initialize();
    // Shows an interstitial if one is loaded, else a secondary-network video if one is ready.
    void ShowQuilloElseVireo();
    // The main menu's ad buttons. Nothing is ever loaded yet: each says what it would show.
    void ShowInterstitial();
    void ShowVireoAd();
    void QuilloReward();
    void VireoReward();

  private:
    static inline InstanceHandle<zv_AdsController> instance_;
};

} // namespace mordane

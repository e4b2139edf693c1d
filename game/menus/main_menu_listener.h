#pragma once
// The main menu ("Menus/MainMenu", root tag "MainMenu"): the player's cash, the way into the
// weapon shop, and the small panels opened over it (settings, privacy policy, quit question,
// other games), the store page and the ad buttons. The back key asks whether to quit, one
// question a press.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/session.h"

namespace mordane
{

class GameObject;
class Text;

class MainMenuListener final : public Component
{
  public:
    // What a new player starts with.
    static constexpr int kStartingCash = 3000;

    // The live main menu, set when it is created; the cash rewards refresh its label through it.
    static MainMenuListener* Instance() { return instance_.Get(); }

    Handle<GameObject> ExitPanel; // the exit question with its Yes and No
    Handle<Text> totalCash;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Play();
    void Inventory();
    void RateUs();
    void MoreGames();
    void Quit();
    void Settings();
    void PrivacyPolicy();
    void Yes();
    void No();
    // The ad buttons: straight to the ads controller, without a sound.
    void VireoAd();
    void Interstitial();
    void QuilloReward();
    void VireoRewardAd();

    void UpdateCashStatus();

  private:
    static inline InstanceHandle<MainMenuListener> instance_;
};

} // namespace mordane

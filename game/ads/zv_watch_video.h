#pragma once
// A rewarded-video offer: one on each screen button that lets the player watch a video for a
// reward. The primary network's rewarded ad first (its reward is always health, through the ads
// controller); else the secondary network's video, whose reward is the placement's own (cash or
// health); else "NO VIDEO ADS AVALIBLE!" for 2 s of game time. The button stays usable throughout.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "kits/ads/show_result.h"

#include <functional>
#include <string>
#include <vector>

namespace mordane
{

class Button;
class GameObject;
class PlayerVitals;

class zv_WatchVideo final : public Component
{
  public:
    static constexpr int kCashReward = 500;
    static constexpr float kHealthReward = 25.0f;
    static constexpr float kMessageSeconds = 2.0f;

    Handle<Button> WatchVideoButton;
    Handle<GameObject> _DialoguePanel;
    // What a finished secondary-network video grants here (CashReward, HealthReward, the weapon
    // shop's RewardForWatchVideo...), chosen per placement.
    std::vector<std::function<void()>> RewadFunction;

    void Start() override;
    void Update() override;

    void ShowWatchVideo();
    void HandleShowResult(ShowResult result);
    void CashReward();
    void HealthReward();

    bool ready() const { return isReady; }

  private:
    Coroutine ShowDialogue(std::string message);

    bool isReady = false;
    Handle<PlayerVitals> PlayerVitalsComponent;
};

} // namespace mordane

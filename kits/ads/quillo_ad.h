#pragma once
// One ad object of the primary network, for one ad unit: Load it, hear that it loaded, Show it.
// The game makes a new object for every request, so each object has its own handlers and an
// answer meant for an object the game has dropped (or replaced) is never delivered to anyone.
// Every event arrives on the frame loop, never inside the call that caused it.
#include "kits/ads/ad_format.h"

#include "engine/core/hook_point.h"

#include <memory>
#include <string>
#include <vector>

namespace mordane
{

// What the game asks with; the stand-in fills whatever is asked.
struct AdRequest
{
    std::vector<std::string> keywords;
};

struct Reward
{
    std::string type;
    double amount = 0.0;
};

struct QuilloAdEvents
{
    HookPoint<> loaded;
    HookPoint<const std::string&> failedToLoad; // the network's message
    HookPoint<> opening;
    HookPoint<> closed;
    // The player tapped the creative (on to the advertiser).
    HookPoint<> leavingApplication;
    HookPoint<const std::string&> failedToShow;
    // Rewarded ads only, just before closed, when the ad ran to its end.
    HookPoint<const Reward&> earnedReward;
};

class QuilloAd
{
  public:
    static constexpr const char* kNotLoadedMessage = "the ad is not loaded";
    static constexpr const char* kAnotherShowingMessage = "another ad is showing";

    virtual ~QuilloAd();
    QuilloAd(const QuilloAd&) = delete;
    QuilloAd& operator=(const QuilloAd&) = delete;

    // Asks for an ad; the answer comes after the load latency. A load while one is loaded or
    // loading starts again.
    void Load(const AdRequest& request);
    bool IsLoaded() const;
    // Shows the loaded ad (it is used up), else failedToShow.
    void Show();

    QuilloAdEvents& events();
    const std::string& adUnitId() const;
    AdFormat format() const;

    struct State;

  protected:
    QuilloAd(AdFormat format, std::string adUnitId);

  private:
    std::shared_ptr<State> state_;
};

} // namespace mordane

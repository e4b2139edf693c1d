#pragma once
// The ads kit's fixture: short, round timings, and a record of what one ad object heard.
#include "kits/ads/ad_panel.h"
#include "kits/ads/ad_settings.h"
#include "kits/ads/quillo_ad.h"

#include "tests/support/scene_test.h"

#include <string>
#include <vector>

namespace mordane::test
{

class AdsTest : public SceneTest
{
  protected:
    static constexpr double kLatency = 1.0;
    static constexpr double kInterstitialSeconds = 5.0;
    static constexpr double kRewardedSeconds = 6.0;
    static constexpr double kVideoSeconds = 8.0;
    static constexpr double kClosableAfter = 2.0;

    AdsTest()
    {
        AdSettings& s = settings();
        s.loadLatencySeconds = kLatency;
        s.interstitialSeconds = kInterstitialSeconds;
        s.rewardedSeconds = kRewardedSeconds;
        s.videoSeconds = kVideoSeconds;
        s.closableAfterSeconds = kClosableAfter;
        s.rewardType = "Cash";
        s.rewardAmount = 500.0;
    }

    static AdSettings& settings() { return AdSettings::Current(); }

    // Every event of `ad` as a word ("loaded", "failedToLoad: MESSAGE", "reward: Cash 500"), into `out`.
    static void Record(QuilloAd& ad, std::vector<std::string>& out)
    {
        QuilloAdEvents& e = ad.events();
        e.loaded.Add([&out] { out.emplace_back("loaded"); });
        e.failedToLoad.Add([&out](const std::string& m) { out.push_back("failedToLoad: " + m); });
        e.opening.Add([&out] { out.emplace_back("opening"); });
        e.closed.Add([&out] { out.emplace_back("closed"); });
        e.leavingApplication.Add([&out] { out.emplace_back("leavingApplication"); });
        e.failedToShow.Add([&out](const std::string& m) { out.push_back("failedToShow: " + m); });
        e.earnedReward.Add(
            [&out](const Reward& r)
            { out.push_back("reward: " + r.type + " " + std::to_string(static_cast<int>(r.amount))); });
    }

    // Loads `ad` and lets the latency pass.
    void Loaded(QuilloAd& ad)
    {
        ad.Load({});
        Seconds(static_cast<float>(kLatency) + 2 * kStep);
        ASSERT_TRUE(ad.IsLoaded());
    }
};

} // namespace mordane::test

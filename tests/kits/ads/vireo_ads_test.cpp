/*
 * Checks the video ads that are reached through static calls and named placements instead of ad
 * objects. Initialize starts the loads, the placements become ready after the latency, and Show
 * uses up the ready video and later reports one ShowResult to its callback. After a show the
 * placement loads again, so a test must let the latency pass before the next one. The fill, the
 * ads switch and a forced result are read from the shared AdSettings.
 */
#include "kits/ads/ad_panel.h"
#include "kits/ads/ad_settings.h"
#include "kits/ads/vireo_ads.h"

#include "engine/core/time.h"
#include "engine/ui/ui_query.h"

#include "tests/kits/ads/ads_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace mordane
{
namespace
{

class VireoAdsTest : public test::AdsTest
{
  protected:
    // The fill has to be set before this call, since the loads are answered within it. The two
    // extra steps carry the clock clearly past the latency.
    void Initialized()
    {
        VireoAds::Initialize(settings().secondaryGameId, settings().testMode);
        Seconds(static_cast<float>(kLatency) + 2 * kStep);
    }
    // What the show's callback heard.
    std::vector<ShowResult> results;
    // The callback appends to the fixture's list, so a second report from one show would be seen.
    // A test with several shows clears the list between them.
    std::function<void(ShowResult)> Hear()
    {
        return [this](ShowResult r) { results.push_back(r); };
    }
};

TEST_F(VireoAdsTest, PlacementsAreReadyAfterTheLatencyAsTheFillSettingSays)
{
    EXPECT_FALSE(VireoAds::IsReady()) << "ready before it was initialised";
    struct Case
    {
        AdFill fill;
        bool ready;
        // How many times the failure should be logged for the default placement; a placement that
        // just has no ad logs nothing.
        int warnings;
    };
    const Case cases[] = {{AdFill::Ready, true, 0}, {AdFill::None, false, 0}, {AdFill::Fail, false, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(AdFillName(c.fill));
        // A new game for each row starts the ads uninitialised again. The settings are therefore
        // fetched and filled in afresh, and time is stepped on this game, not on the fixture's.
        test::TestGame fresh;
        AdSettings& s = AdSettings::Current();
        s.loadLatencySeconds = kLatency;
        s.video = c.fill;
        s.loadFailMessage = "nothing to play";
        // Warnings from an earlier row would otherwise be counted in this one.
        logged.clear();
        VireoAds::Initialize("1234567", true);
        EXPECT_EQ(VireoAds::gameId(), "1234567");
        EXPECT_TRUE(VireoAds::testMode());
        fresh.Seconds(static_cast<float>(kLatency) - 0.1f);
        EXPECT_FALSE(VireoAds::IsReady());
        fresh.Seconds(0.2f);
        EXPECT_EQ(VireoAds::IsReady(VireoAds::kDefaultPlacement), c.ready);
        EXPECT_EQ(VireoAds::IsReady(VireoAds::kRewardedPlacement), c.ready);
        EXPECT_EQ(Logged(LogLevel::Warn, "video placement \"video\" failed to load: nothing to play"),
                  c.warnings);
    }
}

TEST_F(VireoAdsTest, AShowReportsHowItEndedOnTheFrameLoop)
{
    struct Case
    {
        const char* name;
        // Empty lets the show end as it really did; a value overrides that.
        std::optional<ShowResult> forced;
        bool closeEarly;
        ShowResult heard;
        float shownSeconds; // how long the panel was up; 0 none
    };
    // A forced result beats the way the panel closed: "told to finish" is closed early and still
    // reports Finished. A forced skip closes by itself at 2 s, and a forced failure never opens
    // the panel. In rows that close early, shownSeconds matters only in being above 0.
    const Case cases[] = {
        {"run to the end", std::nullopt, false, ShowResult::Finished, kVideoSeconds},
        {"closed early", std::nullopt, true, ShowResult::Skipped, kClosableAfter},
        {"told to skip", ShowResult::Skipped, false, ShowResult::Skipped, kClosableAfter},
        {"told to finish", ShowResult::Finished, true, ShowResult::Finished, kClosableAfter},
        {"told to fail", ShowResult::Failed, false, ShowResult::Failed, 0.0f},
    };
    Initialized();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        results.clear();
        ASSERT_TRUE(VireoAds::IsReady());
        // Must be set before Show, which takes the value and empties the setting at once, so it
        // applies to one show.
        settings().nextVideoResult = c.forced;
        VireoAds::Show(VireoAds::kDefaultPlacement, Hear());
        EXPECT_TRUE(results.empty());
        EXPECT_FALSE(settings().nextVideoResult.has_value()) << "used up by the show";
        Frame();
        EXPECT_EQ(AdPanel::Shown() != nullptr, c.shownSeconds > 0.0f);
        if (c.closeEarly && AdPanel::Shown() != nullptr)
        {
            Seconds(static_cast<float>(kClosableAfter));
            AdPanel::Shown()->CloseAd();
        }
        else if (c.shownSeconds > 0.0f)
        {
            // For the 8 s video the panel must be up at about 7.8 s and gone by about 8.2 s; for
            // the forced skip the marks are 1.8 s and 2.2 s.
            Seconds(c.shownSeconds - 0.2f);
            EXPECT_NE(AdPanel::Shown(), nullptr) << "closed too soon";
            Seconds(0.4f);
        }
        Frame();
        EXPECT_EQ(AdPanel::Shown(), nullptr);
        EXPECT_EQ(results, std::vector<ShowResult>{c.heard});
        EXPECT_EQ(Time::timeScale, 1.0f);
        // The placement loads again after each show.
        Seconds(static_cast<float>(kLatency) + 0.1f);
    }
}

TEST_F(VireoAdsTest, AShowWithNothingReadyFails)
{
    settings().video = AdFill::None;
    Initialized();
    // Nothing to play still gives the callback an answer, unlike ads switched off, where it is not
    // called.
    VireoAds::Show(VireoAds::kRewardedPlacement, Hear());
    Frame();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_EQ(AdPanel::Shown(), nullptr);
}

TEST_F(VireoAdsTest, APlainShowPlaysWithNobodyToTell)
{
    Initialized();
    VireoAds::Show();
    Frame();
    EXPECT_TRUE(UiQuery::PanelShown(AdPanel::kTag));
    EXPECT_FALSE(VireoAds::IsReady()) << "the shown video is used up";
    // Runs half a second past the video's length, so it closes by itself with no callback to
    // notify.
    Seconds(static_cast<float>(kVideoSeconds) + 0.5f);
    EXPECT_FALSE(UiQuery::PanelShown(AdPanel::kTag));
}

TEST_F(VireoAdsTest, WithAdsOffNothingIsReadyAndShowsDoNothing)
{
    Initialized();
    // Switched off after the placements became ready, so IsReady has to look at the switch on
    // every call and not just at load time.
    settings().adsOff = true;
    EXPECT_FALSE(VireoAds::IsReady());
    VireoAds::Show(VireoAds::kDefaultPlacement, Hear());
    Seconds(1.0f);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(AdPanel::Shown(), nullptr);
}

} // namespace
} // namespace mordane

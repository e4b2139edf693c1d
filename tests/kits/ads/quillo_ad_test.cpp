/*
 * Runs ad objects through loading, showing, paying and closing, and compares the words they
 * reported with an expected list. A test attaches Record to an ad, steps the game with Frame or
 * Seconds, and checks the whole list, so an extra, missing or misplaced event fails it. Control
 * goes from Load through the latency to a loaded ad, then from Show through AdPanel to the close.
 * Fill, lengths and switches come from the shared AdSettings, which a test changes before the step
 * that depends on them. Time::timeScale is shared as well, and tests that alter it set it back to
 * 1.
 */
#include "kits/ads/ad_hooks.h"
#include "kits/ads/ad_panel.h"
#include "kits/ads/ad_settings.h"
#include "kits/ads/quillo_ads.h"
#include "kits/ads/quillo_interstitial.h"
#include "kits/ads/quillo_rewarded.h"

#include "engine/core/session.h"
#include "engine/core/time.h"
#include "engine/ui/ui_query.h"

#include "tests/kits/ads/ads_test.h"

#include <gtest/gtest.h>

#include <memory>

namespace mordane
{
namespace
{

using Events = std::vector<std::string>;

class QuilloAdTest : public test::AdsTest
{
  protected:
    // The caller owns the ad and sees it through the base class. A format other than Rewarded
    // gives an interstitial.
    static std::unique_ptr<QuilloAd> MakeAd(AdFormat format)
    {
        if (format == AdFormat::Rewarded)
        {
            return std::make_unique<QuilloRewarded>(settings().rewardedUnitId);
        }
        return std::make_unique<QuilloInterstitial>(settings().interstitialUnitId);
    }
};

TEST_F(QuilloAdTest, ALoadIsAnsweredAfterTheLatencyAsTheFillSettingSays)
{
    struct Case
    {
        AdFill fill;
        // The full list expected after the answer; empty means that not even a failure is
        // reported.
        Events heard;
        bool loaded;
    };
    // None differs from Fail: a failed load says so with the message from the settings, while an
    // empty one stays silent for good.
    const Case cases[] = {
        {AdFill::Ready, {"loaded"}, true},
        {AdFill::Fail, {"failedToLoad: no fill today"}, false},
        {AdFill::None, {}, false},
    };
    settings().loadFailMessage = "no fill today";
    for (const Case& c : cases)
    {
        for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded})
        {
            SCOPED_TRACE(std::string(AdFillName(c.fill)) +
                         (format == AdFormat::Rewarded ? " rewarded" : " interstitial"));
            // FillFor hands back a reference into the settings, so this sets the fill of the
            // format under test before the ad is made and loaded.
            settings().FillFor(format) = c.fill;
            std::unique_ptr<QuilloAd> ad = MakeAd(format);
            Events heard;
            Record(*ad, heard);
            ad->Load({});
            // Stops three steps short of the 1 s latency, then goes four steps on, which ends one
            // step past it. The margin keeps float rounding from deciding the result.
            Seconds(static_cast<float>(kLatency) - 3 * kStep);
            EXPECT_TRUE(heard.empty()) << "answered before the latency";
            Seconds(4 * kStep);
            EXPECT_EQ(heard, c.heard);
            EXPECT_EQ(ad->IsLoaded(), c.loaded);
            // Ten more seconds would bring out a repeated answer or a retry.
            Seconds(10.0f);
            EXPECT_EQ(heard, c.heard) << "one answer a load";
        }
    }
}

TEST_F(QuilloAdTest, NothingIsDeliveredInsideTheCallThatCausedIt)
{
    // With no latency the answer is due at once, yet it must still wait for the next frame.
    // Callers rely on this to finish their own work before a handler runs.
    settings().loadLatencySeconds = 0.0;
    QuilloInterstitial ad(settings().interstitialUnitId);
    Events heard;
    Record(ad, heard);
    ad.Load({});
    EXPECT_TRUE(heard.empty());
    Frame();
    ASSERT_EQ(heard, Events{"loaded"});
    // Show follows the same rule: neither the event nor the panel appears until a frame has run.
    ad.Show();
    EXPECT_EQ(heard, Events{"loaded"});
    EXPECT_EQ(AdPanel::Shown(), nullptr);
    Frame();
    EXPECT_EQ(heard, (Events{"loaded", "opening"}));

    // Initialize defers its callback too, and IsInitialized stays false until that frame, so the
    // two agree.
    bool initialized = false;
    QuilloAds::Initialize([&] { initialized = true; });
    EXPECT_FALSE(initialized);
    EXPECT_FALSE(QuilloAds::IsInitialized());
    Frame();
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(QuilloAds::IsInitialized());
}

TEST_F(QuilloAdTest, AnAdRunToItsEndOpensPaysWhenRewardedAndCloses)
{
    struct Case
    {
        AdFormat format;
        double seconds;
        Events heard;
    };
    // The reward has to come after the opening and before the close. Its text is built from the
    // fixture's reward type "Cash" and amount 500.
    const Case cases[] = {
        {AdFormat::Interstitial, kInterstitialSeconds, {"opening", "closed"}},
        {AdFormat::Rewarded, kRewardedSeconds, {"opening", "reward: Cash 500", "closed"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format == AdFormat::Rewarded ? "rewarded" : "interstitial");
        std::unique_ptr<QuilloAd> ad = MakeAd(c.format);
        Loaded(*ad);
        // Recording starts after the load, so "loaded" is not in the expected lists.
        Events heard;
        Record(*ad, heard);
        // A value other than 1 tells restoring the earlier scale apart from simply resetting it to
        // 1.
        Time::timeScale = 0.5f;
        ad->Show();
        Frame();
        EXPECT_EQ(heard, Events{"opening"});
        EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
        EXPECT_TRUE(UiQuery::PanelShown(AdPanel::kTag));
        EXPECT_EQ(Time::timeScale, 0.0f);
        // For the 5 s interstitial this stops at about 4.5 s and the next step at about 5.5 s, on
        // either side of the end. The scale is 0 meanwhile, so the ad's length has to be counted
        // in unscaled time.
        Seconds(static_cast<float>(c.seconds) - 0.5f);
        EXPECT_EQ(heard, Events{"opening"}) << "closed before its length";
        Seconds(1.0f);
        EXPECT_EQ(heard, c.heard);
        EXPECT_FALSE(UiQuery::PanelShown(AdPanel::kTag));
        EXPECT_EQ(Time::timeScale, 0.5f) << "the time scale from before the ad";
        Time::timeScale = 1.0f;
    }
}

TEST_F(QuilloAdTest, ARewardedAdClosedEarlyClosesWithoutAReward)
{
    QuilloRewarded ad(settings().rewardedUnitId);
    Loaded(ad);
    Events heard;
    Record(ad, heard);
    ad.Show();
    // At 5 s of 6 the ad is well past the 2 s after which an interstitial may be closed, but a
    // rewarded one still offers no close button.
    Seconds(static_cast<float>(kRewardedSeconds) - 1.0f);
    EXPECT_FALSE(UiQuery::FindButton(AdPanel::kCloseButton).button) << "a rewarded ad closes only at its end";
    ASSERT_NE(AdPanel::Shown(), nullptr);
    // With no button to click, the panel is closed directly.
    AdPanel::Shown()->CloseAd();
    // Runs past the 6 s mark where the reward would have been paid, so a late payment would show
    // in the list.
    Seconds(5.0f);
    EXPECT_EQ(heard, (Events{"opening", "closed"}));
}

TEST_F(QuilloAdTest, AnInterstitialTakesThePlayersCloseOnceItMay)
{
    // Without an end of its own the ad stays up, so the "closed" below can come from nothing but
    // the click.
    settings().endsByItself = false;
    QuilloInterstitial ad(settings().interstitialUnitId);
    Loaded(ad);
    Events heard;
    Record(ad, heard);
    ad.Show();
    // The button is missing at 1.5 s and present at 2.5 s, on either side of the 2 s limit.
    Seconds(static_cast<float>(kClosableAfter) - 0.5f);
    EXPECT_FALSE(UiQuery::FindButton(AdPanel::kCloseButton).button);
    Seconds(1.0f);
    ASSERT_TRUE(UiQuery::Click(AdPanel::kCloseButton).clicked);
    Frame();
    EXPECT_EQ(heard, (Events{"opening", "closed"}));
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(QuilloAdTest, ShowingWhatIsNotLoadedFailsToShow)
{
    settings().interstitial = AdFill::None;
    QuilloInterstitial ad(settings().interstitialUnitId);
    Events heard;
    Record(ad, heard);
    ad.Load({});
    // Show comes straight after Load, before any answer could have arrived. The failure is
    // reported on the next frame, like other events.
    ad.Show();
    EXPECT_TRUE(heard.empty());
    Frame();
    EXPECT_EQ(heard, Events{std::string("failedToShow: ") + QuilloAd::kNotLoadedMessage});
    EXPECT_FALSE(UiQuery::PanelShown(AdPanel::kTag));
}

TEST_F(QuilloAdTest, TwoAdsAtOnceShowOneAfterTheOther)
{
    QuilloInterstitial first(settings().interstitialUnitId);
    QuilloRewarded second(settings().rewardedUnitId);
    Loaded(first);
    Loaded(second);
    Events heardFirst;
    Events heardSecond;
    Record(first, heardFirst);
    Record(second, heardSecond);
    // Both shows are asked for before a frame runs. The first one wins and the second is refused
    // with a message; it does not wait its turn.
    first.Show();
    second.Show();
    Frame();
    EXPECT_EQ(heardFirst, Events{"opening"});
    EXPECT_EQ(heardSecond, Events{std::string("failedToShow: ") + QuilloAd::kAnotherShowingMessage});
}

TEST_F(QuilloAdTest, AnOldAdObjectsAnswersNeverReachItsReplacement)
{
    // The game makes a new object for each request and drops the old one.
    Events heardOld;
    // The old load starts at 0 s and is due at 1 s; the new one starts at 0.5 s and is due at 1.5
    // s. The check at 1.25 s falls between the two, and the one at 1.75 s after both.
    Events heardNew;
    auto ad = std::make_unique<QuilloInterstitial>(settings().interstitialUnitId);
    Record(*ad, heardOld);
    ad->Load({});
    Seconds(0.5f);
    // The new object is built before the old one is destroyed, so they cannot share an address.
    // They do share a unit id, so the id cannot tell whose answer arrives.
    ad = std::make_unique<QuilloInterstitial>(settings().interstitialUnitId);
    Record(*ad, heardNew);
    ad->Load({});
    Seconds(static_cast<float>(kLatency) - 0.25f);
    EXPECT_TRUE(heardOld.empty());
    EXPECT_TRUE(heardNew.empty()) << "the old load's answer went to the new object";
    Seconds(0.5f);
    EXPECT_EQ(heardNew, Events{"loaded"});

    // A shown ad dropped while it runs (the game asks for the next one while it is on screen)
    // runs to its close, and the handlers it was shown with hear the close.
    ad->Show();
    // No frame has run since Show, so even "opening" is delivered after the object is gone. The
    // running show must keep the handlers alive by itself.
    ad.reset();
    Seconds(static_cast<float>(kInterstitialSeconds) + 1.0f);
    EXPECT_EQ(heardNew, (Events{"loaded", "opening", "closed"}));
    EXPECT_EQ(AdPanel::Shown(), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(QuilloAdTest, ALoadAgainBeforeTheAnswerGetsOneAnswer)
{
    QuilloInterstitial ad(settings().interstitialUnitId);
    Events heard;
    Record(ad, heard);
    ad.Load({});
    Seconds(0.5f);
    // The first answer would be due at 1 s and the second at 1.5 s. The wait runs to 2.5 s, past
    // both, and still one "loaded" is heard.
    ad.Load({});
    Seconds(static_cast<float>(kLatency) + 1.0f);
    EXPECT_EQ(heard, Events{"loaded"});
}

TEST_F(QuilloAdTest, APausedGameStillGetsItsAds)
{
    // A scale of 0 stops scaled time, so both the latency and the ad's length must run on unscaled
    // time or nothing would ever arrive.
    Time::timeScale = 0.0f;
    QuilloInterstitial ad(settings().interstitialUnitId);
    Events heard;
    Record(ad, heard);
    ad.Load({});
    Seconds(static_cast<float>(kLatency) + 0.1f);
    EXPECT_EQ(heard, Events{"loaded"});
    ad.Show();
    Seconds(static_cast<float>(kInterstitialSeconds) + 0.5f);
    EXPECT_EQ(heard, (Events{"loaded", "opening", "closed"}));
    EXPECT_EQ(Time::timeScale, 0.0f) << "paused before the ad, paused after it";
    Time::timeScale = 1.0f;
}

TEST_F(QuilloAdTest, WithAdsOffNothingFillsAndShowsDoNothing)
{
    // Loaded while ads are still on, to show that the switch also withdraws an ad that was ready.
    QuilloInterstitial loadedBefore(settings().interstitialUnitId);
    Loaded(loadedBefore);
    settings().adsOff = true;
    QuilloRewarded ad(settings().rewardedUnitId);
    Events heard;
    Record(ad, heard);
    // Both ads write to one list, so the single empty check covers them both. Even failedToShow is
    // not reported with ads off.
    Record(loadedBefore, heard);
    ad.Load({});
    Seconds(static_cast<float>(kLatency) + 1.0f);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_FALSE(loadedBefore.IsLoaded());
    ad.Show();
    loadedBefore.Show();
    Seconds(1.0f);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(UiQuery::PanelShown(AdPanel::kTag));
}

TEST_F(QuilloAdTest, TheCreativeIsTheGamesAndATapOnItLeavesTheGame)
{
    QuilloInterstitial ad(settings().interstitialUnitId);
    Loaded(ad);
    ad.Show();
    Frame();
    EXPECT_TRUE(UiQuery::TextShown("Advertisement"));
    // The panel has to be gone before the same object is loaded and shown again, as a second show
    // over a running ad is refused.
    AdPanel::Shown()->CloseAd();
    Frame();

    // The hook is set after the first show, which had to fall back on the stock text. From here
    // the panel takes its title and line from the game.
    Session::Get<AdHooks>().creative = [](AdFormat) { return AdCreative{"Mordane II", "Coming soon"}; };
    Events heard;
    Record(ad, heard);
    Loaded(ad);
    ad.Show();
    Frame();
    EXPECT_TRUE(UiQuery::TextShown("Mordane II"));
    EXPECT_TRUE(UiQuery::TextShown("Coming soon"));
    // The shots of a player firing as it comes up do not count as taps.
    ASSERT_TRUE(UiQuery::Click(AdPanel::kCreativeButton).clicked);
    Seconds(0.5f);
    ASSERT_TRUE(UiQuery::Click(AdPanel::kCreativeButton).clicked);
    Frame();
    // The taps right at the opening and about half a second in pressed the button but raised no
    // event. The one about a second in counts.
    EXPECT_EQ(heard, (Events{"loaded", "opening"}));
    Seconds(0.5f);
    ASSERT_TRUE(UiQuery::Click(AdPanel::kCreativeButton).clicked);
    Frame();
    EXPECT_EQ(heard, (Events{"loaded", "opening", "leavingApplication"}));
}

TEST_F(QuilloAdTest, WhileAnAdShowsThePointerTheKeysAndTheSoundAreItsOwn)
{
    GameObject* menu = UiBuilder::Panel("Menu");
    Button* play = CountingButton(menu, "Play", Placement::Fill(200.0f));
    auto clip = std::make_shared<AudioClip>("music", 1, std::vector<std::int16_t>(AudioClip::kFrequency, 0));
    VoiceSettings loop;
    // Looping keeps the music from running out during the 5 s ad, so it can be found playing again
    // afterwards under the same voice id.
    loop.loop = true;
    const VoiceId music = sound().Play(clip, loop);
    QuilloInterstitial ad(settings().interstitialUnitId);
    Loaded(ad);
    ad.Show();
    Frame();
    EXPECT_FALSE(sound().IsPlaying(music));
    ClickAt(Centre(play));
    // The click lands on the centre of the menu button, which took clicks before the ad and must
    // take them again after it.
    EXPECT_TRUE(clicks.empty()) << "the click went through the ad";
    // The game's keys read idle under the ad: Escape does not pause, W does not walk.
    Input::InjectKey(KeyCode::Escape, true);
    Frame();
    // The key is still held down; the ad hides the state from the game without clearing it, which
    // is why it reads as pressed again later.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Seconds(static_cast<float>(kInterstitialSeconds) + 0.5f);
    EXPECT_TRUE(sound().IsPlaying(music));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape)) << "the key held through the ad reads again after it";
    Input::InjectKey(KeyCode::Escape, false);
    ClickAt(Centre(play));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

} // namespace
} // namespace mordane

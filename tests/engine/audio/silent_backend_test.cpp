/*
 * Checks the silent sound backend, which plays nothing but keeps voices, play records and
 * placement as if it did. Time moves only when a test calls Advance, so results are exact and need
 * no waiting. The tests cover the play log, when a voice ends for a given pitch and loop setting,
 * pausing and stopping, and the gain and pan worked out from the listener's position. The last of
 * these and the voice lengths are tables of cases, each run as its own named test.
 */
#include "tests/engine/audio/test_clip.h"
#include "tests/support/scene_test.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_names.h"

#include <cctype>

namespace mordane::test
{
namespace
{

TEST(SilentBackend, LogsEachPlayWithVolumeTimeAndKindUntilCleared)
{
    SilentBackend b;
    ClipPtr click = TestClip(clips::kButtonClick, 0.1f);
    b.Play(click, VoiceSettings{.volume = 0.5f});
    b.Advance(0.25f);
    b.Play(click, VoiceSettings{.volume = 1.0f, .oneShot = true});
    b.Play(TestClip(clips::kBack, 0.1f), VoiceSettings{});

    ASSERT_EQ(b.played().size(), 3u);
    EXPECT_EQ(b.played()[0].clip, clips::kButtonClick);
    EXPECT_FLOAT_EQ(b.played()[0].volume, 0.5f);
    EXPECT_DOUBLE_EQ(b.played()[0].time, 0.0);
    EXPECT_FALSE(b.played()[0].oneShot);
    // A record carries the backend's own clock, the sum of the Advance calls before the play: 0.0
    // for the first, 0.25 for the second.
    EXPECT_DOUBLE_EQ(b.played()[1].time, 0.25);
    EXPECT_TRUE(b.played()[1].oneShot);
    EXPECT_EQ(b.PlayCount(clips::kButtonClick), 2);
    EXPECT_TRUE(b.WasPlayed(clips::kBack));
    EXPECT_FALSE(b.WasPlayed("Back"));

    b.ClearLog();
    EXPECT_TRUE(b.played().empty());
    EXPECT_FALSE(b.WasPlayed(clips::kButtonClick));
    // A null clip gives no voice and leaves no record in the log.
    EXPECT_EQ(b.Play(nullptr, VoiceSettings{}), kNoVoice);
    EXPECT_TRUE(b.played().empty());
}

TEST(SilentBackend, WasPlayedRemembersNamesPastTheKeptRecords)
{
    SilentBackend b;
    b.Play(TestClip(clips::kWaveStarted, 0.1f), VoiceSettings{});
    ClipPtr shot = TestClip(clips::kShotLmg, 0.01f);
    // With the first clip this makes kKeptRecords + 11 plays, so the wave record is pushed out of
    // the log and only the remembered name can answer.
    for (std::size_t i = 0; i < AudioBackend::kKeptRecords + 10; ++i)
    {
        b.Play(shot, VoiceSettings{});
        // Longer than the 0.01 s shot, so each one is over before the next begins.
        b.Advance(0.05f);
    }
    EXPECT_EQ(b.played().size(), AudioBackend::kKeptRecords);
    EXPECT_TRUE(b.WasPlayed(clips::kWaveStarted));
}

struct RunCase
{
    // Becomes part of the test's name below, so it must differ between cases even after spaces
    // turn into underscores.
    const char* what;
    float clipSeconds;
    float pitch;
    bool loop;
    float advanceSeconds;
    bool stillPlaying;
};

class SilentBackendRun : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(SilentBackendRun, VoiceEndsWhenItsClipWouldHaveEnded)
{
    const RunCase& c = GetParam();
    SilentBackend b;
    VoiceId v = b.Play(TestClip("c", c.clipSeconds), VoiceSettings{.pitch = c.pitch, .loop = c.loop});
    // In frames, as the engine drives it.
    for (float t = 0.0f; t + 1e-6f < c.advanceSeconds; t += 1.0f / 60.0f)
    {
        b.Advance(1.0f / 60.0f);
    }
    EXPECT_EQ(b.IsPlaying(v), c.stillPlaying);
    EXPECT_EQ(b.VoiceCount(), c.stillPlaying ? 1 : 0);
}

// A clip lasts its length divided by its pitch. At pitch 2 one second takes 0.5 s, so the voice is
// gone at 0.6; at pitch 0.5 it takes 2 s, so it is still there at 1.9.
INSTANTIATE_TEST_SUITE_P(
    Cases, SilentBackendRun,
    ::testing::Values(RunCase{"before the end", 1.0f, 1.0f, false, 0.9f, true},
                      RunCase{"after the end", 1.0f, 1.0f, false, 1.1f, false},
                      RunCase{"a loop goes round", 1.0f, 1.0f, true, 3.5f, true},
                      RunCase{"double pitch halves the length", 1.0f, 2.0f, false, 0.6f, false},
                      RunCase{"half pitch doubles the length", 1.0f, 0.5f, false, 1.9f, true}),
    [](const auto& info)
    {
        std::string n = info.param.what;
        for (char& ch : n)
        {
            // GoogleTest accepts only letters, digits and underscores here. The cast matters
            // because isalnum is undefined for negative char values.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return n;
    });

TEST(SilentBackend, PausedVoiceHoldsItsPlaceAndStopEndsIt)
{
    SilentBackend b;
    VoiceId v = b.Play(TestClip("c", 1.0f), VoiceSettings{});
    b.Advance(0.5f);
    b.SetPaused(v, true);
    EXPECT_FALSE(b.IsPlaying(v));
    EXPECT_TRUE(b.Exists(v));
    // Five times the clip's length: the voice survives only if paused time does not count.
    b.Advance(5.0f);
    b.SetPaused(v, false);
    EXPECT_TRUE(b.IsPlaying(v));
    EXPECT_NEAR(b.Describe(v)->seconds, 0.5, 1e-6);
    b.Stop(v);
    EXPECT_FALSE(b.Exists(v));
    b.Stop(v); // twice is harmless
    b.Stop(kNoVoice);
}

struct PlaceCase
{
    const char* what;
    Vector3 position;
    float blend;
    float gain;
    // Runs from -1, fully left, to 1, fully right, as the listener hears it.
    float pan;
};

class SilentBackendPlace : public ::testing::TestWithParam<PlaceCase>
{
};

TEST_P(SilentBackendPlace, GainAndPanFollowTheListener)
{
    // The listener stands at (0,0,10) looking back along -Z: its right is world -X.
    const PlaceCase& c = GetParam();
    SilentBackend b;
    b.SetListener({0.0f, 0.0f, 10.0f}, Euler(0.0f, 180.0f, 0.0f));
    VoiceId v = b.Play(TestClip("c", 1.0f), VoiceSettings{.volume = 0.8f,
                                                          .spatialBlend = c.blend,
                                                          .position = c.position,
                                                          .minDistance = 2.0f,
                                                          .maxDistance = 20.0f});
    auto state = b.Describe(v);
    ASSERT_TRUE(state.has_value());
    EXPECT_NEAR(state->gain, c.gain, 1e-4f);
    EXPECT_NEAR(state->pan, c.pan, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SilentBackendPlace,
    ::testing::Values(PlaceCase{"flat ignores distance", {100.0f, 0.0f, 10.0f}, 0.0f, 0.8f, 0.0f},
                      PlaceCase{"within min distance", {0.0f, 0.0f, 9.0f}, 1.0f, 0.8f, 0.0f},
                      PlaceCase{"four times min distance", {0.0f, 0.0f, 2.0f}, 1.0f, 0.2f, 0.0f},
                      PlaceCase{"held beyond max distance", {0.0f, 0.0f, -90.0f}, 1.0f, 0.08f, 0.0f},
                      PlaceCase{"listener's right is world left", {-8.0f, 0.0f, 10.0f}, 1.0f, 0.2f, 1.0f},
                      PlaceCase{"half blend", {8.0f, 0.0f, 10.0f}, 0.5f, 0.5f, -0.5f}),
    [](const auto& info)
    {
        std::string n = info.param.what;
        for (char& ch : n)
        {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return n;
    });

} // namespace
} // namespace mordane::test

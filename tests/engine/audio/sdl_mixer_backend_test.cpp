/*
 * Checks the SDL_mixer sound backend and the choice of backend made by Audio::Init. The fixture
 * opens a mixer on SDL's dummy driver before a test and closes it afterwards, so no sound hardware
 * is needed. The mixer tests play generated clips of known length and read the result back through
 * voice ids: whether a voice exists, whether it is playing, and its gain and pan. The AudioInit
 * tests work on the process-wide Audio object instead, so each must shut it down before it
 * returns.
 */
#include "tests/engine/audio/test_clip.h"
#include "tests/support/scene_test.h"

#include "engine/audio/clip_names.h"
#include "engine/audio/sdl_mixer_backend.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace mordane::test
{
namespace
{

// CTest sets SDL_AUDIODRIVER=dummy; running the binary by hand gets the same.
class SdlMixerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::ClearRecent();
        // The last argument, 0, keeps a driver that is already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        mixer = SdlMixerBackend::Open(error);
        ASSERT_NE(mixer, nullptr) << error;
    }
    void TearDown() override
    {
        mixer.reset();
        Log::SetEcho(true);
    }
    std::unique_ptr<SdlMixerBackend> mixer;
};

TEST_F(SdlMixerTest, PlaysPausesAndStopsVoices)
{
    VoiceId music =
        mixer->Play(TestClip(clips::kMainMenu, 5.0f), VoiceSettings{.volume = 0.5f, .loop = true});
    ASSERT_NE(music, kNoVoice);
    EXPECT_TRUE(mixer->IsPlaying(music));
    mixer->SetPaused(music, true);
    EXPECT_FALSE(mixer->IsPlaying(music));
    // Paused and gone are different states: a paused voice is not playing but still exists, so the
    // same id can resume it.
    EXPECT_TRUE(mixer->Exists(music));
    mixer->SetPaused(music, false);
    EXPECT_TRUE(mixer->IsPlaying(music));
    mixer->SetVolume(music, 0.045f);
    EXPECT_NEAR(mixer->Describe(music)->gain, 0.045f, 1e-6f);
    mixer->Stop(music);
    EXPECT_FALSE(mixer->Exists(music));
    EXPECT_EQ(mixer->VoiceCount(), 0);
    // The play history outlives the voice, which was stopped above.
    EXPECT_TRUE(mixer->WasPlayed(clips::kMainMenu));
}

TEST_F(SdlMixerTest, AShortClipEndsByItself)
{
    VoiceId v = mixer->Play(TestClip(clips::kEmpty, 0.03f), VoiceSettings{});
    ASSERT_NE(v, kNoVoice);
    // The dummy device consumes sound in real time on the mixer's own thread.
    for (int i = 0; i < 100 && mixer->Exists(v); ++i)
    {
        // The wait has to be real time. Up to 100 turns of 10 ms give the 0.03 s clip about a
        // second to finish, and the loop leaves early once the voice is gone.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer->Advance(0.01f);
    }
    EXPECT_FALSE(mixer->Exists(v));
    EXPECT_EQ(mixer->VoiceCount(), 0);
}

TEST_F(SdlMixerTest, WhenEveryChannelIsBusyTheQuietestOneShotIsStolen)
{
    ClipPtr longClip = TestClip(clips::kShotLmg, 5.0f);
    // At 0.01 the loop is quieter than the one-shots below, so it would go first if loudness alone
    // decided.
    VoiceId quietLoop = mixer->Play(longClip, VoiceSettings{.volume = 0.01f, .loop = true});
    std::vector<VoiceId> shots;
    // Counts from 1 because the loop already holds one channel.
    for (int i = 1; i < SdlMixerBackend::kChannels; ++i)
    {
        // Volumes run from 0.50 to 0.56 and repeat after seven shots: shots[0] (i = 1) and
        // shots[7] (i = 8) both get 0.51.
        shots.push_back(
            mixer->Play(longClip, VoiceSettings{.volume = 0.5f + 0.01f * static_cast<float>(i % 7)}));
    }
    VoiceId quietest = shots[20];
    mixer->SetVolume(quietest, 0.1f);
    ASSERT_EQ(mixer->VoiceCount(), SdlMixerBackend::kChannels);

    VoiceId extra = mixer->Play(longClip, VoiceSettings{.volume = 0.9f});
    EXPECT_NE(extra, kNoVoice);
    EXPECT_EQ(mixer->VoiceCount(), SdlMixerBackend::kChannels);
    EXPECT_FALSE(mixer->Exists(quietest));
    EXPECT_TRUE(mixer->Exists(quietLoop)) << "loops go last";
    EXPECT_TRUE(mixer->IsPlaying(extra));

    // Among equals the oldest goes: shots[0] and shots[7] share a volume; shots[0] is older.
    mixer->SetVolume(shots[0], 0.2f);
    // At 0.2 the pair is quieter than the other one-shots left, so age has to decide between them.
    mixer->SetVolume(shots[7], 0.2f);
    mixer->Play(longClip, VoiceSettings{.volume = 0.9f});
    EXPECT_FALSE(mixer->Exists(shots[0]));
    EXPECT_TRUE(mixer->Exists(shots[7]));

    // A stolen channel's late finish does not end its new voice.
    mixer->Advance(0.02f);
    EXPECT_TRUE(mixer->IsPlaying(extra));
}

TEST_F(SdlMixerTest, PitchedVoicesShareOneChunkPerStep)
{
    ClipPtr step = TestClip(clips::kFootstep, 0.2f);
    mixer->Play(step, VoiceSettings{.pitch = 1.0f});
    mixer->Play(step, VoiceSettings{.pitch = 1.001f});
    mixer->Play(step, VoiceSettings{.pitch = 1.2f});
    // Pitches 1.0 and 1.001 fall in the same step and share a chunk; 1.2 needs its own. That makes
    // two chunks for three voices.
    EXPECT_EQ(mixer->cachedChunks(), 2u);
    EXPECT_EQ(mixer->VoiceCount(), 3);
}

TEST_F(SdlMixerTest, PlacedVoicesFollowTheListener)
{
    mixer->SetListener({0.0f, 0.0f, 0.0f}, IdentityRotation());
    VoiceId v = mixer->Play(TestClip(clips::kExplosion, 3.0f),
                            VoiceSettings{.spatialBlend = 1.0f, .position = {-2.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(mixer->Describe(v)->pan, -1.0f, 1e-4f);
    mixer->SetPosition(v, {0.0f, 0.0f, 8.0f});
    mixer->Advance(0.016f);
    auto state = mixer->Describe(v);
    // Eight units straight ahead, at the default volume and distances: 1 / 8 = 0.125, with no pan
    // to either side.
    EXPECT_NEAR(state->gain, 0.125f, 1e-4f);
    EXPECT_NEAR(state->pan, 0.0f, 1e-4f);
}

TEST(AudioInit, HeadlessIsAlwaysSilent)
{
    Audio::Init(true);
    EXPECT_TRUE(Audio::IsSilent());
    Audio::Shutdown();
}

TEST(AudioInit, DesktopOpensTheMixer)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Audio::Init(false);
    EXPECT_STREQ(Audio::Backend().name(), "sdl_mixer");
    Audio::Shutdown();
    EXPECT_TRUE(Audio::IsSilent()) << "the stand-in returns";
}

TEST(AudioInit, NoSoundDeviceFallsBackToSilentWithOneWarning)
{
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    std::string saved = before != nullptr ? before : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Log::SetEcho(false);
    int warnings = 0;
    Log::SetListener([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warn ? 1 : 0; });

    Audio::Init(false);
    EXPECT_TRUE(Audio::IsSilent());
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(Log::RecentContains("no sound device"));
    // And the silent stand-in works as usual.
    VoiceId v = Audio::Backend().Play(TestClip(clips::kButtonClick, 0.1f), VoiceSettings{});
    EXPECT_TRUE(Audio::Backend().IsPlaying(v));

    // The listener holds a reference to the local warnings counter, so it must be removed before
    // this function returns.
    Log::SetListener(nullptr);
    Log::SetEcho(true);
    Audio::Shutdown();
    // A variable that was not set before is removed again, not left behind as an empty value.
    if (saved.empty())
    {
        unsetenv("SDL_AUDIODRIVER");
    }
    else
    {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }
}

} // namespace
} // namespace mordane::test

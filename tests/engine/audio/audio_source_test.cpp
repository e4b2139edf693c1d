/*
 * Drives audio sources in a hand-stepped scene and reads back from the sound backend what they
 * did: the voices alive, their gain and pan, and a record of the plays. Plays, stops and disabling
 * show at once, while changes to a volume or position reach a voice with the next frame, so those
 * tests step a frame before they look. A second group tests the AudioClips store, which hands out
 * clips by name from registered ones or from the synthesiser, with and without a preload.
 */
#include "tests/engine/audio/test_clip.h"
#include "tests/support/scene_test.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

namespace mordane::test
{
namespace
{

class AudioSourceTest : public SceneTest
{
  protected:
    // Gives a source on a new object of its own, silent until a test calls Play(). The object
    // belongs to the scene, so the pointer is good only while that object lives. The clip's name,
    // "music", is what PlayCount is asked for later.
    AudioSource* MakeSource(float clipSeconds, bool loop = false, float volume = 1.0f)
    {
        GameObject* o = GameObject::Create("speaker");
        auto* s = o->AddComponent<AudioSource>();
        s->clip = TestClip("music", clipSeconds);
        s->loop = loop;
        s->volume = volume;
        return s;
    }
};

TEST_F(AudioSourceTest, PlayOnAPlayingSourceRestartsItWithoutOverlap)
{
    AudioSource* s = MakeSource(2.0f);
    s->Play();
    // The id is kept because the second Play() gives the source a new voice, and only the old id
    // can show that the first one is gone.
    VoiceId first = s->voice();
    Seconds(1.5f);
    s->Play();
    EXPECT_EQ(sound().VoiceCount(), 1);
    EXPECT_FALSE(sound().Exists(first));
    EXPECT_NEAR(sound().Describe(s->voice())->seconds, 0.0, 1e-9);
    // Restarted: still playing past the first voice's end.
    Seconds(1.0f);
    // This is 2.5 s after the first Play(), past the 2 s clip, but only 1 s into the second voice.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(sound().PlayCount("music"), 2);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainVoice)
{
    AudioSource* s = MakeSource(2.0f);
    s->volume = 0.5f;
    s->Play();
    ClipPtr shot = TestClip(clips::kShotRifle, 0.5f);
    s->PlayOneShot(shot);
    s->PlayOneShot(shot, 0.5f);
    EXPECT_EQ(sound().VoiceCount(), 3);
    ASSERT_EQ(sound().played().size(), 3u);
    EXPECT_TRUE(sound().played()[1].oneShot);
    // A one-shot's volume is the source's times the one given in the call: 0.5 * 0.5 = 0.25. The
    // record keeps the order of plays, so index 0 is the main voice.
    EXPECT_FLOAT_EQ(sound().played()[2].volume, 0.25f);
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.6f);
    EXPECT_EQ(sound().VoiceCount(), 1) << "the one-shots ended, the main voice goes on";
}

TEST_F(AudioSourceTest, VolumeIsRecordedAndAChangeReachesThePlayingVoice)
{
    AudioSource* s = MakeSource(10.0f, true, 0.7f);
    s->Play();
    EXPECT_FLOAT_EQ(sound().played().back().volume, 0.7f);
    // The field is written directly with no call to the backend; the source passes the new value
    // on during the next frame.
    s->volume = 0.045f;
    Frames(1);
    EXPECT_FLOAT_EQ(sound().Describe(s->voice())->gain, 0.045f);
}

struct LengthCase
{
    const char* what;
    bool loop;
    float seconds;
    bool playing;
};

class AudioSourceLength : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(AudioSourceLength, PlaysForItsClipLengthUnlessLooping)
{
    const LengthCase& c = GetParam();
    AudioSource* s = MakeSource(1.0f, c.loop);
    s->Play();
    // With a one-second clip, 0.5 s is halfway, 1.2 s is past the end, and 4.5 s is the middle of
    // a loop's fifth round.
    Seconds(c.seconds);
    EXPECT_EQ(s->isPlaying(), c.playing);
}

// The last argument makes each case's `what` part of its test name, so these must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceLength,
                         ::testing::Values(LengthCase{"OneShotMidway", false, 0.5f, true},
                                           LengthCase{"OneShotAfterItsEnd", false, 1.2f, false},
                                           LengthCase{"LoopAfterManyRounds", true, 4.5f, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AudioSourceTest, StopPauseAndUnPause)
{
    AudioSource* s = MakeSource(1.0f);
    s->Play();
    Seconds(0.5f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Only half a second of the clip was left, so two seconds would have ended the voice had its
    // time gone on running while paused.
    Seconds(2.0f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying()) << "a paused voice does not run out";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // Stop() gives the voice up, whereas Pause() keeps it. That is why the UnPause() below finds
    // nothing to bring back.
    EXPECT_EQ(sound().VoiceCount(), 0);
    s->UnPause(); // nothing to resume
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotHoldSounds)
{
    AudioSource* s = MakeSource(1.0f);
    s->Play();
    // Stops game time only. Voices run on real frame time, so the one-second clip still ends
    // within 1.2 s.
    Time::timeScale = 0.0f;
    Seconds(1.2f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingOrDisablingTheSourceSilencesItAndItsOneShots)
{
    AudioSource* a = MakeSource(5.0f, true);
    a->Play();
    a->PlayOneShot(TestClip(clips::kPain, 1.0f));
    // Destruction waits for the end of the frame, so the looping voice and the one-shot are both
    // still there on the next line. Disabling or deactivating, tested below, takes effect at once.
    Destroy(&a->gameObject());
    EXPECT_EQ(sound().VoiceCount(), 2) << "the object lives to the end of the frame";
    Frames(1);
    EXPECT_EQ(sound().VoiceCount(), 0);

    AudioSource* b = MakeSource(5.0f, true);
    b->Play();
    b->SetEnabled(false);
    EXPECT_EQ(sound().VoiceCount(), 0);
    b->Play();
    EXPECT_EQ(sound().VoiceCount(), 0) << "a disabled source does not play";

    AudioSource* c = MakeSource(5.0f, true);
    c->Play();
    c->gameObject().SetActive(false);
    EXPECT_EQ(sound().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled)
{
    GameObject* o = GameObject::Create("ambience");
    // The object is switched off before the source is added, so that the clip and playOnAwake are
    // in place when it first becomes active. On an active object the source would be enabled while
    // it still had no clip.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = TestClip("wind", 3.0f);
    s->playOnAwake = true;
    EXPECT_EQ(sound().VoiceCount(), 0);
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlacedSourceFollowsItsObjectRelativeToTheListener)
{
    GameObject* camera = GameObject::Create("camera");
    camera->AddComponent<AudioListener>();
    AudioSource* s = MakeSource(5.0f);
    s->spatialBlend = 1.0f;
    s->minDistance = 1.0f;
    // The listener sits at the origin looking along +z. At 1 m the source is exactly at
    // minDistance, where the gain is still full.
    s->transform().SetPosition({0.0f, 0.0f, 1.0f});
    s->Play();
    Frames(1);
    EXPECT_NEAR(sound().Describe(s->voice())->gain, 1.0f, 1e-4f);
    // Four metres to the right: the gain falls to minDistance / distance = 1 / 4, and the pan goes
    // fully right.
    s->transform().SetPosition({4.0f, 0.0f, 0.0f});
    Frames(1);
    auto state = sound().Describe(s->voice());
    EXPECT_NEAR(state->gain, 0.25f, 1e-4f);
    EXPECT_NEAR(state->pan, 1.0f, 1e-4f);
    // The listener turns round: the sound is now on its left.
    camera->transform().SetRotation(Euler(0.0f, 180.0f, 0.0f));
    Frames(1);
    EXPECT_NEAR(sound().Describe(s->voice())->pan, -1.0f, 1e-4f);
}

TEST_F(AudioSourceTest, ClipAtPointIsAPlacedOneShotStoppedWithTheScene)
{
    // A scene whose builder makes nothing, so after the load any sound still heard must have come
    // from the old scene.
    SceneManager::Register(0, "Empty", [] {});
    ClipPtr boom = TestClip(clips::kExplosion, 2.0f);
    AudioSource::PlayClipAtPoint(boom, {0.0f, 0.0f, 3.0f}, 0.9f);
    ASSERT_EQ(sound().played().size(), 1u);
    EXPECT_TRUE(sound().played()[0].oneShot);
    EXPECT_FLOAT_EQ(sound().played()[0].volume, 0.9f);
    Frames(1);
    EXPECT_EQ(sound().VoiceCount(), 1);
    SceneManager::LoadScene(0);
    Frames(1);
    // Only about two frames of the two-second clip have played, so the silence comes from the
    // scene load and not from the clip's end.
    EXPECT_EQ(sound().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopingSourceOnAKeptObjectPlaysOnAcrossASceneLoad)
{
    SceneManager::Register(0, "Empty", [] {});
    AudioSource* s = MakeSource(3.0f, true);
    // Takes the object out of the scene's clean-up; without it the load would destroy the source
    // and its voice.
    DontDestroyOnLoad(&s->gameObject());
    s->Play();
    VoiceId v = s->voice();
    SceneManager::LoadScene(0);
    Frames(2);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->voice(), v) << "neither stopped nor restarted";
}

// The clip store is static and shared by all tests, so it is emptied on both sides of each one; a
// clip registered by one test would otherwise win in the next.
class AudioClipsTest : public SceneTest
{
  protected:
    void SetUp() override { AudioClips::Clear(); }
    void TearDown() override { AudioClips::Clear(); }
};

TEST_F(AudioClipsTest, SynthClipsAreMadeOnceAndRegisteredOnesWin)
{
    ClipPtr a = AudioClips::Get(clips::kButtonClick);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(AudioClips::Get(clips::kButtonClick), a) << "cached, not made again";
    ClipPtr own = TestClip(clips::kButtonClick, 0.2f);
    // Registering under a name already in the cache must replace what Get() returned before.
    AudioClips::Register(clips::kButtonClick, own);
    EXPECT_EQ(AudioClips::Get(clips::kButtonClick), own);
    AudioClips::Register("siren", TestClip("siren", 1.0f));
    EXPECT_NE(AudioClips::Get("siren"), nullptr);
}

TEST_F(AudioClipsTest, UnknownNameIsOneErrorAndNoClip)
{
    EXPECT_EQ(AudioClips::Get("buttonClick"), nullptr);
    // The second request checks that the failure is remembered, so a name asked for again and
    // again does not fill the log.
    EXPECT_EQ(AudioClips::Get("buttonClick"), nullptr);
    int lines = 0;
    for (const std::string& line : Log::Recent())
    {
        lines += line.find("\"buttonClick\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(AudioClipsTest, VariantsWrapRoundTheirFamily)
{
    EXPECT_EQ(AudioClips::VariantCount(clips::kFootstep), 4);
    EXPECT_EQ(AudioClips::VariantCount(clips::kExplosion), 3);
    EXPECT_EQ(AudioClips::Variant(clips::kFootstep, 0)->name(), clips::kFootstep);
    EXPECT_EQ(AudioClips::Variant(clips::kFootstep, 2)->name(), "footstep_3");
    // Indexes wrap round the family's size, and variant i is named with i + 1, except that 0 has
    // the plain name. Of four footsteps, 5 wraps to 1, "footstep_2", and -1 wraps to 3,
    // "footstep_4". A bare % would leave -1 negative in C++.
    EXPECT_EQ(AudioClips::Variant(clips::kFootstep, 5)->name(), "footstep_2");
    EXPECT_EQ(AudioClips::Variant(clips::kFootstep, -1)->name(), "footstep_4");
    EXPECT_EQ(AudioClips::Variant(clips::kNpcPain, 3)->name(), clips::kNpcPain);
}

// The clips made on the start-up thread are the synthesiser's own, each made once: asking again
// gives the very same clip.
TEST_F(AudioClipsTest, PreloadedClipsAreTheSynthesisersAndKept)
{
    AudioClips::Preload();
    for (const std::string& name : Synth::Names())
    {
        SCOPED_TRACE(name);
        const ClipPtr clip = AudioClips::Get(name);
        ASSERT_NE(clip, nullptr);
        // Synth::Make builds a separate clip, so the samples are compared here and not the
        // pointers; the next line compares pointers to show that the store made only one.
        EXPECT_EQ(clip->samples(), Synth::Make(name)->samples());
        EXPECT_EQ(AudioClips::Get(name), clip);
    }
    AudioClips::FinishPreload();
}

// The music is let go once nobody holds it; the next menu gets it made again, note for note.
TEST_F(AudioClipsTest, MusicLetGoWhenUnheldComesBackTheSame)
{
    AudioClips::Preload();
    // A weak pointer watches the clip without keeping it alive. The strong one lives only in the
    // inner block, and the samples are copied out because the clip itself will be gone.
    std::weak_ptr<const AudioClip> first;
    std::vector<std::int16_t> samples;
    {
        const ClipPtr music = AudioClips::Get(clips::kMainMenu);
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(AudioClips::Get(clips::kMainMenu), music);
        first = music;
        samples = music->samples();
    }
    EXPECT_TRUE(first.expired());
    const ClipPtr again = AudioClips::Get(clips::kMainMenu);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->samples(), samples);
    // A short effect stays made for the rest of the run.
    std::weak_ptr<const AudioClip> click = AudioClips::Get(clips::kButtonClick);
    // The pointer returned by Get() was dropped at the end of the statement above, so the store
    // itself must be holding the click.
    EXPECT_FALSE(click.expired());
}

// A preload stopped part-way (the program ending early) leaves no name waiting for it: the rest
// are made on first use, the same clips.
TEST_F(AudioClipsTest, StoppedPreloadLeavesTheRestToFirstUse)
{
    AudioClips::Preload();
    // Stopped straight after the start, so how many clips were made may differ from run to run;
    // each name must work either way.
    AudioClips::StopPreload();
    for (const std::string& name : Synth::Names())
    {
        SCOPED_TRACE(name);
        const ClipPtr clip = AudioClips::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->samples(), Synth::Make(name)->samples());
    }
}

// A clip the game registered wins over the synthesiser's, even over one the preload made.
TEST_F(AudioClipsTest, RegisteredClipWinsOverThePreloadedOne)
{
    AudioClips::Preload();
    auto own = TestClip(clips::kShotPistol, 0.2f);
    // The preload may still be running here, so the registered clip must win whether the
    // synthesised one was made before or after it.
    AudioClips::Register(clips::kShotPistol, own);
    EXPECT_EQ(AudioClips::Get(clips::kShotPistol), own);
    AudioClips::FinishPreload();
}

} // namespace
} // namespace mordane::test

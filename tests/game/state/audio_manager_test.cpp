/*
 * Tests the service that plays sounds by name: lookup, volume changes, restarting, and its
 * survival as the only instance across scene loads. Each test hands a list of records to a freshly
 * built service, then reads the audio sources attached to those records to see the effect.
 */
#include "game/state/audio_manager.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/clip_names.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

class AudioManagerTest : public test::SceneTest
{
  protected:
    AudioManager* MakeService(std::vector<Sound> sounds)
    {
        // The list is assigned between the two build calls, so it is complete when the build ends.
        // Record leaves the source unset, yet the tests read it from the service straight
        // afterwards.
        Engine::Current().BeginBuild();
        GameObject* o = GameObject::Create("AudioManager");
        auto* service = o->AddComponent<AudioManager>();
        service->sounds = std::move(sounds);
        Engine::Current().EndBuild();
        return service;
    }
    static Sound Record(const std::string& name, float volume, bool loop = false)
    {
        Sound s;
        s.name = name;
        // All records share one clip, since the tests tell them apart by name and position only.
        s.clip = AudioClips::Get(clips::kButtonClick);
        s.volume = volume;
        s.loop = loop;
        return s;
    }
    static float VolumeOf(AudioManager& m, int index)
    {
        // Reads the live source, not the volume stored in the record, because the source is what
        // is heard.
        return m.sounds[static_cast<std::size_t>(index)].source->volume;
    }
};

TEST_F(AudioManagerTest, FirstRecordOfANameWinsAndNamesAreCaseSensitive)
{
    AudioManager* m = MakeService(
        {Record(clips::kButtonClick, 0.2f), Record(clips::kButtonClick, 0.9f), Record(clips::kBack, 0.5f)});
    m->SetBgMusicVolume(clips::kButtonClick, 0.1f);
    EXPECT_FLOAT_EQ(VolumeOf(*m, 0), 0.1f);
    EXPECT_FLOAT_EQ(VolumeOf(*m, 1), 0.9f) << "the second record of a name is never reached";

    m->SetBgMusicVolume("ButtonClick", 0.7f); // finds nothing, returns normally
    EXPECT_FLOAT_EQ(VolumeOf(*m, 0), 0.1f);
    m->Play("ButtonClick");
    m->Play("ButtonClick");
    // Two failed plays were made above, so a count of one shows that the repeat stayed silent.
    int warnings = 0;
    for (const std::string& line : Log::Recent())
    {
        warnings += line.find("ButtonClick") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1) << "an unknown name is reported once, however often it is asked for";
}

TEST_F(AudioManagerTest, MasterVolumeReplacesEveryVolumeAndMusicFollowsAlone)
{
    AudioManager* m = MakeService({Record(clips::kMainMenu, 0.8f, true), Record(clips::kButtonClick, 0.3f),
                                   Record(clips::kBack, 1.0f)});
    // Sets the volume outright and does not scale it: 0.8, 0.3 and 1.0 all become 0.5, where
    // scaling would give 0.4 for the first.
    m->SetMasterVolume(0.5f);
    EXPECT_TRUE(Log::RecentContains("Volume   0.5"));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(VolumeOf(*m, i), 0.5f);
    }
    m->SetBgMusicVolume(clips::kMainMenu, 0.045f);
    EXPECT_FLOAT_EQ(VolumeOf(*m, 0), 0.045f);
    EXPECT_FLOAT_EQ(VolumeOf(*m, 1), 0.5f);
}

TEST_F(AudioManagerTest, PlayRestartsAPlayingSoundInsteadOfOverlapping)
{
    AudioManager* m = MakeService({Record(clips::kButtonClick, 1.0f)});
    m->Play(clips::kButtonClick);
    AudioSource* source = m->sounds[0].source.Get();
    // Kept from before the second play, as the voice is what tells a restart from a sound that
    // simply went on.
    const VoiceId first = source->voice();
    engine.Frames(1, 1.0f / 60.0f);
    m->Play(clips::kButtonClick);
    EXPECT_NE(source->voice(), first) << "a restart starts a new voice";
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioManagerTest, SecondServiceIsDestroyedAndTheFirstSurvivesSceneLoads)
{
    // The scene builds nothing, so whatever is there after the load was carried over.
    SceneManager::Register(0, "MainMenu", [] {});
    AudioManager* first = MakeService({Record(clips::kMainMenu, 1.0f, true)});
    first->Play(clips::kMainMenu);
    AudioManager* second = MakeService({Record(clips::kMainMenu, 0.1f)});
    // The second service is expected to be destroyed, so it is watched through a handle and its
    // raw pointer is not used again.
    Handle<AudioManager> hSecond(second);
    SceneManager::LoadScene("MainMenu");
    // Gives the scene load and the removal of the second service time to take effect.
    engine.Frames(2, 1.0f / 60.0f);
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_FALSE(hSecond);
    EXPECT_TRUE(first->sounds[0].source->isPlaying()) << "a looping sound plays on across a scene load";
}

} // namespace
} // namespace mordane

#include "content/templates/settings_menu.h"
#include "game/menus/settings_menu_listener.h"
#include "game/state/audio_manager.h"
#include "game/state/scene_names.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/clip_names.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/graphics/render_settings.h"
#include "engine/log/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

// The settings panel over a level's sound service (the menu music and a button sound).
class SettingsMenuTest : public test::SceneTest
{
  protected:
    void SetUp() override
    {
        RenderSettings::qualityLevel = 2;
        Engine::Current().BeginBuild();
        GameObject* o = GameObject::Create("AudioManager");
        audio = o->AddComponent<AudioManager>();
        for (const char* name : {clips::kMainMenu, clips::kBack})
        {
            Sound s;
            s.name = name;
            s.clip = AudioClips::Get(clips::kButtonClick);
            s.volume = name == std::string(clips::kMainMenu) ? 0.6f : 1.0f;
            audio->sounds.push_back(s);
        }
        Engine::Current().EndBuild();
        Frames(1);
        RegisterSettingsMenuTemplate();
        panel = Instantiate(Resources::Load(names::kSettingsMenuPanel));
        Frames(1);
    }
    float MusicVolume() const { return audio->Find(clips::kMainMenu)->source->volume; }
    Slider* SliderNamed(const std::string& name) const
    {
        Transform* t = panel->transform().Find("Window/GamePage/" + name);
        return t != nullptr ? t->gameObject().GetComponent<Slider>() : nullptr;
    }

    AudioManager* audio = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(SettingsMenuTest, QualityAndVolumesReachTheEngineAndTheSoundService)
{
    auto* settings = panel->GetComponent<SettingsMenuListener>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->qualityLabel->text, "Medium");
    settings->SetQuality(5);
    EXPECT_EQ(RenderSettings::qualityLevel, 5);
    EXPECT_EQ(settings->qualityLabel->text, "Ultra");

    // The music slider starts at the music's own volume and drives it every frame.
    Slider* music = SliderNamed("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->value(), 0.6f);
    music->SetValue(0.25f);
    engine.Frames(1, kStep);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.25f);

    Slider* volume = SliderNamed("Volume");
    ASSERT_NE(volume, nullptr);
    volume->SetValue(0.5f);
    EXPECT_FLOAT_EQ(audio->Find(clips::kBack)->source->volume, 0.5f);
    EXPECT_TRUE(Log::RecentContains("Volume   0.5"));

    // Opened again, the sliders start where the player left the sound: nothing jumps back.
    Destroy(panel);
    engine.Frames(1, kStep);
    audio->Find(clips::kMainMenu)->source->volume = 0.25f; // the music the player turned down
    panel = Instantiate(Resources::Load(names::kSettingsMenuPanel));
    engine.Frames(2, kStep);
    EXPECT_FLOAT_EQ(SliderNamed("Music")->value(), 0.25f);
    EXPECT_FLOAT_EQ(SliderNamed("Volume")->value(), 0.5f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.25f);
}

TEST_F(SettingsMenuTest, CloseWaitsAThirdOfASecondOfRealTimeEvenWhilePaused)
{
    Time::timeScale = 0.0f;
    const Handle<GameObject> shown(panel);
    panel->GetComponent<SettingsMenuListener>()->Close();
    engine.Frames(static_cast<int>(SettingsMenuListener::kCloseDelaySeconds / kStep) - 2, kStep);
    EXPECT_NE(shown.Get(), nullptr);
    engine.Frames(4, kStep);
    EXPECT_EQ(shown.Get(), nullptr);
}

} // namespace
} // namespace mordane

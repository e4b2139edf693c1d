/*
 * Drives the settings panel with clicks and key taps and checks what reaches the engine, the sound
 * service and the stored settings. The fixture installs an in-memory keeper before it instantiates
 * the panel, so a change made through a control can be read back from the keeper's map or, for key
 * bindings, from the live input table. Traffic also runs the other way: tests plant values in the
 * keeper and look for them in the panel's texts. Input takes effect over frames, so the helpers
 * that press and tap run one before the test looks.
 */
#include "content/templates/settings_menu.h"
#include "game/menus/key_bindings_listener.h"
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
#include "engine/prefs/player_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <map>

namespace mordane
{
namespace
{

// The player's settings as a frontend keeps them, in memory: what the panel reads and changes.
class MemoryKeeper final : public SettingsKeeper
{
  public:
    std::optional<std::string> Get(const std::string& name) const override
    {
        // The map comes first, and a name in neither place gives nullopt. Bindings are formatted
        // from the live table at the call, so the answer follows a rebind at once.
        if (const auto it = values.find(name); it != values.end())
        {
            return it->second;
        }
        const std::vector<InputSource>* sources = Input::bindings().Find(name);
        return sources != nullptr ? std::optional(InputBindings::FormatList(*sources)) : std::nullopt;
    }
    std::string Set(const std::string& name, const std::string& value) override
    {
        // Names in the map are taken as they come, with no range check, so limits such as the top
        // field of view have to come from the panel. Other names go to Input::Rebind; an empty
        // answer stands for success, other text is the reason for a refusal.
        std::string why = values.contains(name) ? std::string() : Input::Rebind(name, value);
        if (why.empty() && values.contains(name))
        {
            values[name] = value;
        }
        return why;
    }
    std::vector<WindowSize> WindowSizes() const override { return sizes; }
    std::vector<std::string> Listing() const override { return {}; }

    std::map<std::string, std::string> values{{"sensitivity", "2"},
                                              {"invertY", "false"},
                                              {"fieldOfView", "65"},
                                              {"fullscreen", "false"},
                                              {"window", "1280x720"}};
    std::vector<WindowSize> sizes{{960, 540}, {1280, 720}, {1920, 1080}};
};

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
            // Both sounds share the button-click clip, so a check that this clip was played also
            // catches the "back" sound.
            s.clip = AudioClips::Get(clips::kButtonClick);
            s.volume = name == std::string(clips::kMainMenu) ? 0.6f : 1.0f;
            audio->sounds.push_back(s);
        }
        Engine::Current().EndBuild();
        Frames(1);
        PlayerSettings::Install(&keeper);
        RegisterSettingsMenuTemplate();
        panel = Instantiate(Resources::Load(names::kSettingsMenuPanel));
        Frames(1);
    }
    // The keeper is a member of this fixture and dies with it, so the pointer handed to Install is
    // withdrawn first.
    void TearDown() override { PlayerSettings::Install(nullptr); }

    float MusicVolume() const { return audio->Find(clips::kMainMenu)->source->volume; }
    // Presses a shown button through the pointer, as the player would, and lets the frame end.
    void Press(const std::string& button)
    {
        // The name includes the argument, as in "StepSensitivity(1)". The ASSERT returns from this
        // helper alone: after a failed click the test carries on with its next line.
        const ClickResult r = UiQuery::Click(button);
        ASSERT_TRUE(r.clicked) << button << ": " << r.error << r.coveredBy;
        Frames(1);
    }
    void Tap(KeyCode key)
    {
        Input::TapKey(key);
        Frames(1);
    }
    std::string Binding(const std::string& action) const { return *keeper.Get(action); }
    bool Shown(const std::string& path) const
    {
        // A missing path and a hidden object both give false, so after a rename an EXPECT_FALSE on
        // the old path still passes.
        Transform* t = panel->transform().Find("Window/" + path);
        return t != nullptr && t->gameObject().activeInHierarchy();
    }
    std::string TextAt(const std::string& path) const
    {
        Transform* t = panel->transform().Find("Window/" + path);
        Text* text = t != nullptr ? t->gameObject().GetComponent<Text>() : nullptr;
        return text != nullptr ? text->text : "(no text at " + path + ")";
    }

    MemoryKeeper keeper;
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
    // The panel carries the slider's value to the music source during a frame, hence one frame
    // before the check.
    engine.Frames(1, kStep);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.25f);

    Slider* volume = SliderNamed("Volume");
    ASSERT_NE(volume, nullptr);
    volume->SetValue(0.5f);
    EXPECT_FLOAT_EQ(audio->Find(clips::kBack)->source->volume, 0.5f);
    EXPECT_TRUE(Log::RecentContains("Volume   0.5"));

    // Opened again, the sliders start where the player left the sound: nothing jumps back.
    Destroy(panel);
    // One frame lets the old panel go before the music volume is set by hand; its slider could
    // otherwise still be driving that volume.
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
    // With N whole frames in the delay, the panel is looked for at N - 2 and again at N + 2. The
    // margin takes up the truncation of the cast and the rounding of the summed steps, while the
    // zero time scale shows that game time is not what is counted.
    engine.Frames(static_cast<int>(SettingsMenuListener::kCloseDelaySeconds / kStep) - 2, kStep);
    EXPECT_NE(shown.Get(), nullptr);
    engine.Frames(4, kStep);
    EXPECT_EQ(shown.Get(), nullptr);
}

TEST_F(SettingsMenuTest, TheLookAndTheWindowChangeThePlayersSettings)
{
    auto* settings = panel->GetComponent<SettingsMenuListener>();
    EXPECT_EQ(TextAt("GamePage/SensitivityValue"), "2.0");
    Press("StepSensitivity(1)");
    EXPECT_EQ(keeper.values["sensitivity"], "2.1");
    EXPECT_EQ(TextAt("GamePage/SensitivityValue"), "2.1");
    settings->sensitivitySlider->SetValue(35.0f); // dragged, in tenths
    EXPECT_EQ(keeper.values["sensitivity"], "3.5");
    // The new value goes straight into the keeper, behind the panel's back. The step starts from
    // it and stays at the lower end; a step from the slider's last 3.5 would give 3.4.
    keeper.values["sensitivity"] = "0.1";
    Press("StepSensitivity(-1)");
    EXPECT_EQ(keeper.values["sensitivity"], "0.1");

    Press("ToggleInvertY");
    EXPECT_EQ(keeper.values["invertY"], "true");
    EXPECT_EQ(TextAt("GamePage/ToggleInvertY/Text"), "ON");
    Press("ToggleInvertY");
    EXPECT_EQ(keeper.values["invertY"], "false");

    Press("StepFieldOfView(1)");
    EXPECT_EQ(keeper.values["fieldOfView"], "66");
    keeper.values["fieldOfView"] = "100";
    Press("StepFieldOfView(1)");
    EXPECT_EQ(keeper.values["fieldOfView"], "100");

    // The display page: its controls are not pressable until it is shown.
    EXPECT_FALSE(UiQuery::Click("ToggleFullscreen").clicked);
    Press("ShowPage(1)");
    EXPECT_FALSE(Shown("GamePage"));
    Press("ToggleFullscreen");
    EXPECT_EQ(keeper.values["fullscreen"], "true");
    EXPECT_EQ(TextAt("DisplayPage/ToggleFullscreen/Text"), "ON");
    keeper.values["fullscreen"] = "false"; // F11 in the window
    // No control was touched, so the text can turn to OFF only if the panel reads the keeper again
    // during the frame.
    Frames(1);
    EXPECT_EQ(TextAt("DisplayPage/ToggleFullscreen/Text"), "OFF");

    // Window sizes step through those that fit, stop at the ends, and a size of the player's own
    // (a dragged edge) steps to the nearest one that way.
    struct Step
    {
        const char* from;
        const char* button;
        const char* to;
    };
    // Worked out from the keeper's list: 1366x768 lies between 1280x720 and 1920x1080 and goes to
    // one or the other. 800x450 is smaller than the whole list, so a step down finds nothing and
    // leaves it alone.
    const Step steps[] = {
        {"1280x720", "StepWindowSize(1)", "1920x1080"}, {"1920x1080", "StepWindowSize(1)", "1920x1080"},
        {"1280x720", "StepWindowSize(-1)", "960x540"},  {"960x540", "StepWindowSize(-1)", "960x540"},
        {"1366x768", "StepWindowSize(-1)", "1280x720"}, {"1366x768", "StepWindowSize(1)", "1920x1080"},
        {"800x450", "StepWindowSize(-1)", "800x450"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string(step.from) + " " + step.button);
        keeper.values["window"] = step.from;
        Press(step.button);
        EXPECT_EQ(keeper.values["window"], step.to);
    }
    EXPECT_EQ(TextAt("DisplayPage/WindowSize"), "800 x 450");
}

TEST_F(SettingsMenuTest, ARebindTakesTheNextKeyAndAKeyInUseAsksToSwapOrCancel)
{
    Press("ShowPage(2)");
    EXPECT_EQ(TextAt("KeysPage/Rebind(Jump)/Text"), "SPACE");
    // Through the pointer: the click that starts the wait is not the key it waits for.
    ClickAt(Centre(UiQuery::FindButton("Rebind(Jump)").button));
    // Two frames give the wait time to take the starting click by mistake; the box must still be
    // up after them.
    Frames(2);
    EXPECT_TRUE(Shown("KeysPage/WaitForKey"));
    EXPECT_EQ(TextAt("KeysPage/WaitForKey/Box/Headline"), "PRESS A KEY OR MOUSE BUTTON FOR JUMP");
    Tap(KeyCode::J);
    // Space gives way to J on the keyboard side, while the gamepad source stays.
    EXPECT_EQ(Binding("Jump"), "j,gamepad:a");
    EXPECT_FALSE(Shown("KeysPage/WaitForKey"));
    EXPECT_EQ(TextAt("KeysPage/Rebind(Jump)/Text"), "J");

    // J is jump's now: crouch asks first, and a cancel changes nothing.
    Press("Rebind(Crouch)");
    Tap(KeyCode::J);
    EXPECT_TRUE(Shown("KeysPage/KeyConflict"));
    EXPECT_EQ(TextAt("KeysPage/KeyConflict/Box/Headline"), "J IS ALREADY JUMP");
    // Crouch has three keys: C and left Ctrl are written out and the third is counted as +1. Its
    // gamepad source is not moved by a swap and is left out of the line.
    EXPECT_EQ(TextAt("KeysPage/KeyConflict/Box/Line"),
              "Swap: CROUCH gets J and JUMP gets C / L-CTRL +1. Cancel: nothing changes.");
    EXPECT_EQ(Binding("Crouch"), "c,leftctrl,rightctrl,gamepad:b");
    Press("CancelBinding");
    EXPECT_FALSE(Shown("KeysPage/KeyConflict"));
    EXPECT_EQ(Binding("Crouch"), "c,leftctrl,rightctrl,gamepad:b");
    EXPECT_EQ(Binding("Jump"), "j,gamepad:a");

    Press("Rebind(Crouch)");
    Tap(KeyCode::J);
    Press("SwapBinding");
    // The swap exchanges the keyboard sources whole, so Jump receives the three keys of Crouch,
    // and gamepad:a and gamepad:b stay with their actions.
    EXPECT_EQ(Binding("Crouch"), "j,gamepad:b");
    EXPECT_EQ(Binding("Jump"), "c,leftctrl,rightctrl,gamepad:a");
    EXPECT_EQ(TextAt("KeysPage/Rebind(Crouch)/Text"), "J");

    // A mouse button is a key too; the press lands on the wait, not on a button under it (one
    // clear of the message box).
    Button* under = UiQuery::FindButton("Rebind(Use)").button;
    // The count is taken before the wait starts, so the click at this button's centre can be shown
    // to have gone to the wait instead.
    const int clicksBefore = under->clickCount();
    Press("Rebind(Fire2)");
    ClickAt(Centre(under));
    EXPECT_EQ(under->clickCount(), clicksBefore);
    EXPECT_EQ(TextAt("KeysPage/KeyConflict/Box/Headline"), "LEFT MOUSE IS ALREADY FIRE");
    Press("SwapBinding");
    EXPECT_EQ(Binding("Fire2"), "+mouse0,gamepad:lefttrigger");
    EXPECT_EQ(Binding("Fire1"), "+mouse1,gamepad:righttrigger");

    Press("ResetBindings");
    const InputBindings defaults = InputBindings::Defaults();
    for (const char* action : {"Jump", "Crouch", "Fire1", "Fire2"})
    {
        // The keeper formats the live bindings with the same FormatList, so equal lists give equal
        // text.
        EXPECT_EQ(Binding(action), InputBindings::FormatList(*defaults.Find(action))) << action;
    }
}

TEST_F(SettingsMenuTest, EscapeLeavesAKeyWaitOrAQuestionFirstAndOnlyThenThePanel)
{
    const Handle<GameObject> shown(panel);
    Press("ShowPage(2)");
    // The first round leaves the panel waiting for a key; the second answers with H, which is
    // taken, and so stops at the question.
    for (KeyCode second : {KeyCode::None, KeyCode::H})
    {
        SCOPED_TRACE(second == KeyCode::None ? "waiting" : "asking");
        Press("Rebind(Use)");
        if (second != KeyCode::None)
        {
            Tap(second); // medikit's: the question is up
            ASSERT_TRUE(Shown("KeysPage/KeyConflict"));
        }
        sound().ClearLog();
        Tap(KeyCode::Escape);
        EXPECT_FALSE(Shown("KeysPage/WaitForKey"));
        EXPECT_FALSE(Shown("KeysPage/KeyConflict"));
        EXPECT_EQ(Binding("Use"), "f,gamepad:dpup");
        EXPECT_FALSE(sound().WasPlayed(clips::kButtonClick)); // "back" plays that clip here
        // Half a second is longer than the close delay, so a close begun by Escape would have
        // finished by now; the same wait at the end of the test does see the panel gone.
        Seconds(0.5f);
        EXPECT_NE(shown.Get(), nullptr);
    }
    // Nothing awaited: Escape is the panel's back.
    Tap(KeyCode::Escape);
    EXPECT_TRUE(sound().WasPlayed(clips::kButtonClick));
    Seconds(0.5f);
    EXPECT_EQ(shown.Get(), nullptr);
}

} // namespace
} // namespace mordane

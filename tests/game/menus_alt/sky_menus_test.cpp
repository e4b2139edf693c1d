/*
 * Drives the sky screens the way a player does, by pressing named buttons, and checks which
 * screens are shown, what is stored in the preferences and what Constants holds for the next
 * scene. SkyMenusTest registers the screens and loads a bare menu scene. Tests then open a screen
 * by its resource path, and further presses replace it with the next one. The wheel's angles and
 * locks are tested apart from the screens, on a small WheelFixture. Preferences are written before
 * a screen or wheel is created, so that it starts from them.
 */
#include "content/templates/level_menus.h"
#include "content/templates/mode_menu.h"
#include "content/templates/sky_menus.h"
#include "game/menus/level_selection_listener.h"
#include "game/menus/loading_sequence.h"
#include "game/menus_alt/game_mode_selection_listener.h"
#include "game/menus_alt/level_manager_sky.h"
#include "game/menus_alt/level_wheel_listener_sky.h"
#include "game/menus_alt/vahicle_showroom_sky.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_query.h"
#include "kits/loader/scene_loader.h"

#include "tests/game/menus/stand_in_scenes.h"
#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace mordane
{
namespace
{

int FramesIn(float seconds)
{
    // Rounds to the nearest frame, since truncating would lose one whenever the division lands
    // just under a whole number: 59.9999 gives 60, not 59.
    return static_cast<int>(std::lround(seconds / test::TestGame::kStep));
}

// The menu scene with the mode menu and the sky screens registered as the game registers them;
// the game's main menu is a tagged root as far as these screens see it.
class SkyMenusTest : public test::SceneTest
{
  protected:
    // The templates are registered before the scene is loaded and before a test calls Open, which
    // finds screens by path among the registered resources.
    void SetUp() override
    {
        RegisterLevelMenuTemplates();
        RegisterSkyMenuTemplates();
        Resources::Register(names::kModeSelectionMenu,
                            [] { return BuildModeMenu({"Pistol"}, {"weapon_pistol"}); });
        test::RegisterStandInMenuScenes();
        Frames(1);
    }

    // Runs one frame after creating the screen, so its components have had a frame before a test
    // presses or reads anything.
    GameObject* Open(const char* path)
    {
        GameObject* root = Instantiate(Resources::Load(path));
        Frames(1);
        return root;
    }
    // The player's press on the named button; false when it could not be pressed.
    bool Click(const std::string& name)
    {
        // A press counts only if the button was found without error, nothing lay over it and it
        // took the click. The frame runs either way, so a refused press also advances time by one
        // step.
        const ClickResult r = UiQuery::Click(name);
        Frame();
        return r.error.empty() && r.coveredBy.empty() && r.clicked;
    }
    static bool Shown(const char* tag) { return GameObject::FindWithTag(tag) != nullptr; }
    static bool Says(const char* text) { return UiQuery::TextShown(text); }
};

// Small enough for the wheel alone: `count` level buttons, each with its lock as first child.
struct WheelFixture
{
    // The order of the children matters: the lock must be created before the number, because
    // HiddenLocks reads child 0 as the lock.
    explicit WheelFixture(int count)
    {
        GameObject* drum = GameObject::Create("LevelWheel");
        wheel = drum->AddComponent<LevelManagerSky>();
        for (int i = 0; i < count; ++i)
        {
            GameObject* button = GameObject::Create("Level" + std::to_string(i + 1), &drum->transform());
            GameObject::Create("Lock", &button->transform());
            GameObject::Create("Number", &button->transform());
            // Despite its name, the array holds the level buttons; the locks are reached through
            // them.
            wheel->lockArray.emplace_back(button);
        }
    }
    int HiddenLocks() const
    {
        int hidden = 0;
        for (const Handle<GameObject>& b : wheel->lockArray)
        {
            // A hidden lock marks an open level, so this count is the number of levels open to the
            // player.
            hidden += b->transform().GetChild(0)->gameObject().activeSelf() ? 0 : 1;
        }
        return hidden;
    }
    float Degrees() const
    {
        // Euler angles can read back as 0 to 360, so a wheel at -16 degrees may come out as 344.
        // Taking 360 from anything above 180 restores the sign, and 149 passes through unchanged.
        const float y = wheel->transform().localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    LevelManagerSky* wheel = nullptr;
};

TEST_F(SkyMenusTest, TheWheelFacesTheLastLevelPickedAndOpensTheClearedOnesAndTheNext)
{
    struct Case
    {
        int currentStored; // -1: never written
        int unlockedStored;
        int buttons;
        int currentAfter;
        // Levels lie 15 degrees apart, starting from -16 at level 1: level 3 is -16 + 2 * 15 = 14,
        // and level 12 is -16 + 11 * 15 = 149.
        float degrees;
        // The stored count is itself cut down to 11, not just the value in use. A count that was
        // never written stays unwritten, unlike the current level, which is stored as 1.
        int unlockedAfter;
        // One more than the unlocked count, but no more than there are buttons: 2 unlocked opens 3
        // levels, and 11 unlocked with 5 buttons opens 5.
        int open;
    };
    const Case cases[] = {
        {-1, -1, 12, 1, -16.0f, -1, 1}, // a new player: level 1, at -16 degrees
        {3, 2, 12, 3, 14.0f, 2, 3},
        {12, 11, 12, 12, 149.0f, 11, 12},
        {5, 12, 12, 5, 44.0f, 11, 12}, // more than 11 cleared is 11: all twelve open
        {5, 30, 12, 5, 44.0f, 11, 12},
        {1, 12, 5, 1, -16.0f, 11, 5}, // a short list is never read past its end
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("CurrentLevelSky " + std::to_string(c.currentStored) + " UnlockedLevelsSky " +
                     std::to_string(c.unlockedStored) + " buttons " + std::to_string(c.buttons));
        test::TestGame game;
        // A negative value leaves the key out altogether, so the wheel meets a profile without it
        // rather than one holding -1.
        if (c.currentStored >= 0)
        {
            PlayerPrefs::SetInt(prefkeys::kCurrentLevelSky, c.currentStored);
        }
        if (c.unlockedStored >= 0)
        {
            PlayerPrefs::SetInt(prefkeys::kUnlockedLevelsSky, c.unlockedStored);
        }
        WheelFixture fixture(c.buttons);
        game.Frame();
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kCurrentLevelSky, -1), c.currentAfter);
        EXPECT_NEAR(fixture.Degrees(), c.degrees, 1e-3f);
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kUnlockedLevelsSky, -1), c.unlockedAfter);
        EXPECT_EQ(fixture.HiddenLocks(), c.open);
        for (int level = 1; level <= c.buttons; ++level)
        {
            EXPECT_EQ(fixture.wheel->IsOpen(level), level <= c.open) << "level " << level;
        }
        // The level just past the list must be closed even when the unlocked count would allow it,
        // as with 5 buttons and 11 unlocked.
        EXPECT_FALSE(fixture.wheel->IsOpen(c.buttons + 1));
    }
}

TEST_F(SkyMenusTest, ALockedModeSaysHowToUnlockItForTwoSecondsOfGameTime)
{
    Open(names::kGameModeSelectionPanel);
    const char* tagTeam = GameModeSelectionListener::kTagTeamLocked;
    const char* royalRumble = GameModeSelectionListener::kRoyalRumbleLocked;
    EXPECT_FALSE(Says(tagTeam)); // the panel starts hidden

    ASSERT_TRUE(Click("TagTeam"));
    EXPECT_TRUE(Says(tagTeam));
    Seconds(1.5f);
    ASSERT_TRUE(Click("TagTeam")); // a second press starts the 2 s again
    // Now 3 s after the first press but only 1.5 s after the second, so the message is still up
    // only if the wait was restarted. The 0.6 s that follow bring it to 2.1 s and past the end.
    Seconds(1.5f);
    EXPECT_TRUE(Says(tagTeam));
    Seconds(0.6f);
    EXPECT_FALSE(Says(tagTeam));

    // Game time: the message waits while the game stands still.
    ASSERT_TRUE(Click("RoyalRumble"));
    Time::timeScale = 0.0f;
    // Frames keep running for 3 s at time scale 0, longer than the message lasts, so a wait
    // counted in real time would have hidden it.
    Seconds(3.0f);
    EXPECT_TRUE(Says(royalRumble));
    Time::timeScale = 1.0f;
    Seconds(2.1f);
    EXPECT_FALSE(Says(royalRumble));

    // One panel for both buttons: the first press's wait does not cut the second message short.
    ASSERT_TRUE(Click("TagTeam"));
    Seconds(1.5f);
    ASSERT_TRUE(Click("RoyalRumble"));
    // This is 2.5 s after the TagTeam press and 1 s after the RoyalRumble one: the first wait
    // would have ended by now, while the second has a second left.
    Seconds(1.0f);
    EXPECT_TRUE(Says(royalRumble));
    EXPECT_FALSE(Says(tagTeam));

    for (std::string_view key : {prefkeys::kGameMode, prefkeys::kScene})
    {
        EXPECT_FALSE(prefs().HasKey(key)) << key; // a locked mode writes nothing
    }
    EXPECT_EQ(Constants::Get().sceneToLoad, LevelKind::Menus);
}

TEST_F(SkyMenusTest, EachModeButtonWritesItsModeAndLeadsOn)
{
    struct Case
    {
        const char* button;
        // Empty for buttons that need no unlocking. Where a key is given, the same button would
        // otherwise only show its locked message.
        std::string_view unlockKey; // set to 1 first, when given
        int gameMode;               // -1: not written
        int scene;
        LevelKind sceneToLoad;
        const char* panelAfter; // the screen shown next, or none when a level scene loads
        const char* sceneAfter;
    };
    const Case cases[] = {
        {"OneOnOne", {}, 0, 1, LevelKind::Mission, names::kVahicleSelection, names::kMainMenuScene},
        {"TagTeam", prefkeys::kUnlockModeTT, 2, 2, LevelKind::Survival, nullptr, names::kSurvivalScene},
        {"RoyalRumble", prefkeys::kUnlockModeRR, 3, 3, LevelKind::Story, nullptr, "Story"},
        {"BackButton", {}, -1, -1, LevelKind::Menus, names::kSkyMainMenu, names::kMainMenuScene},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        // Clears what the row before stored; the BackButton row could not expect -1 for mode and
        // scene otherwise. It has to come before the unlock key is written, or that key would be
        // lost too.
        NewProfile();
        SceneManager::LoadScene(0);
        Frames(1);
        // Constants is shared between the rows, so the kind left by the last button is reset;
        // BackButton is expected to leave it at Menus.
        Constants::Get().sceneToLoad = LevelKind::Menus;
        if (!c.unlockKey.empty())
        {
            PlayerPrefs::SetInt(c.unlockKey, 1);
        }
        Open(names::kGameModeSelectionPanel);
        ASSERT_TRUE(Click(c.button));
        // Extra frames beyond the one in Click, giving a scene change or a screen swap time to
        // finish before anything is read.
        Frames(2);
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kGameMode, -1), c.gameMode);
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kScene, -1), c.scene);
        EXPECT_EQ(Constants::Get().sceneToLoad, c.sceneToLoad);
        EXPECT_EQ(SceneManager::ActiveSceneName(), c.sceneAfter);
        EXPECT_FALSE(Shown(names::kGameModeSelection));
        if (c.panelAfter != nullptr)
        {
            EXPECT_TRUE(Shown(c.panelAfter));
        }
    }
}

TEST_F(SkyMenusTest, InitializeMenuPutsTheVehicleScreenInPlaceOfTheModeMenuAndAnyWheel)
{
    // A bare object with nothing but the tag, so the test shows that the button clears whatever
    // carries it.
    GameObject* stale = GameObject::Create("old wheel");
    stale->tag = names::kLevelSelection;
    GameObject* menu = Open(names::kModeSelectionMenu);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Click("InitializeMenu"));
    EXPECT_FALSE(Shown(names::kLevelSelection));
    EXPECT_FALSE(Shown(names::kModeMenu)); // nothing of it left to press under the sky screens
    EXPECT_TRUE(Shown(names::kVahicleSelection));
    EXPECT_EQ(LevelSelectionListener::Instance(), nullptr);
}

TEST_F(SkyMenusTest, TheShowroomKeepsTheChopperShownAndItsButtonsLeadOn)
{
    PlayerPrefs::SetInt(prefkeys::kSelectedVahicleSky, 7); // none such: the first
    GameObject* screen = Open(names::kVahicleSelectionSkyPanel);
    auto* showroom = screen->GetComponent<VahicleShowroomSky>();
    ASSERT_EQ(showroom->vahicles.size(), 3u);
    EXPECT_EQ(showroom->shown(), 0);
    EXPECT_TRUE(Says("SPARROW"));
    // With three choppers shown from index 0, back wraps to 2, next wraps to 0, and next again
    // gives 1.
    ASSERT_TRUE(Click("PreviousVahicle")); // from the first round to the last
    EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kSelectedVahicleSky, -1), 2);
    ASSERT_TRUE(Click("NextVahicle"));
    ASSERT_TRUE(Click("NextVahicle"));
    EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kSelectedVahicleSky, -1), 1);
    for (std::size_t i = 0; i < showroom->vahicles.size(); ++i)
    {
        EXPECT_EQ(showroom->vahicles[i].model->activeSelf(), i == 1) << "chopper " << i;
    }
    // Taken while the screen is open, because the handle must refer to this very stage when its
    // removal is checked after the press on back.
    const Handle<GameObject> stage(GameObject::Find("ChopperStage"));
    ASSERT_TRUE(stage);

    ASSERT_TRUE(Click("back"));
    EXPECT_FALSE(Shown(names::kVahicleSelection));
    EXPECT_FALSE(stage); // the 3D goes with its screen
    EXPECT_TRUE(Shown(names::kGameModeSelection));

    // Opens a new showroom, which has to pick up index 1 from the preference, since the earlier
    // screen is gone.
    ASSERT_TRUE(Click("OneOnOne"));
    EXPECT_EQ(GameObject::FindWithTag(names::kVahicleSelection)->GetComponent<VahicleShowroomSky>()->shown(),
              1);
    ASSERT_TRUE(Click("play"));
    EXPECT_FALSE(Shown(names::kVahicleSelection));
    EXPECT_TRUE(Shown(names::kModeSelection));
    EXPECT_TRUE(Shown(names::kLevelSelection));
}

TEST_F(SkyMenusTest, TheWheelPicksOpenLevelsOnlyAndFliesTheSquadIntoThePickedMission)
{
    // 3 unlocked means levels 1 to 4 are open, which makes 4 the last level that can be pressed
    // and 5 the first locked one.
    PlayerPrefs::SetInt(prefkeys::kUnlockedLevelsSky, 3);
    PlayerPrefs::SetInt(prefkeys::kCurrentLevelSky, 2);
    GameObject* screen = Open(names::kLevelSelectionSkyPanel);
    auto* wheel = screen->GetComponent<LevelWheelListenerSky>();
    EXPECT_TRUE(Says("LEVEL 2"));
    EXPECT_NE(UiQuery::FindButton("SelectLevelSky(4)").button, nullptr);
    EXPECT_EQ(UiQuery::FindButton("SelectLevelSky(5)").button, nullptr); // locked: not pressable
    // Calls the method directly, past the missing button: it must refuse a locked level itself and
    // keep level 2 selected.
    wheel->SelectLevelSky(5);
    EXPECT_EQ(wheel->selectedLevel(), 2);

    ASSERT_TRUE(Click("SelectLevelSky(4)"));
    EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kCurrentLevelSky, 0), 4);
    EXPECT_TRUE(Says("LEVEL 4"));
    // The wheel turns over to level 4 in game time, and stops there.
    const float from = LevelManagerSky::AngleOfLevel(2);
    const float to = LevelManagerSky::AngleOfLevel(4);
    // Short enough to catch the wheel between the two angles, which shows that it turns there
    // rather than jumping.
    Seconds(0.1f);
    EXPECT_GT(wheel->wheelDegrees(), from);
    EXPECT_LT(wheel->wheelDegrees(), to);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(wheel->wheelDegrees(), to);

    // A different key from the wheel's own kCurrentLevelSky. Starting it at 9 proves that the 4
    // read back below was written by PlayLevelSky.
    PlayerPrefs::SetInt(prefkeys::kCurrentLevel, 9);
    ASSERT_TRUE(Click("PlayLevelSky"));
    const Constants& state = Constants::Get();
    EXPECT_EQ(state.sceneToLoad, LevelKind::Mission);
    EXPECT_EQ(state.selectedMode, 1);
    EXPECT_EQ(state.selectedLevel, 4);
    EXPECT_EQ(state.chapterToLoad, 1);
    EXPECT_EQ(state.skyLevel, 4);
    EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kCurrentLevel, 0), 4);
    EXPECT_TRUE(Says("Loading..."));
    EXPECT_FALSE(Click("SelectLevelSky(1)")); // the cover takes the pointer
    // Waits out the cover and then the loader's minimum showing time; the 5 extra frames absorb
    // rounding and the scene change itself.
    Frames(FramesIn(kLoadingCoverSeconds + SceneLoader::kMinimumShowSeconds) + 5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), names::kChaptersScene);
}

TEST_F(SkyMenusTest, BackFromTheWheelDropsTheChoiceAndLeavesBySkyMainMenuForTheGamesOwn)
{
    Open(names::kLevelSelectionSkyPanel);
    // Set by hand so that Back has a pending choice to drop; without it the check for Menus could
    // pass with nothing done.
    Constants::Get().sceneToLoad = LevelKind::Mission;
    const Handle<GameObject> stage(GameObject::Find("WheelStage"));
    ASSERT_TRUE(Click("Back"));
    EXPECT_EQ(Constants::Get().sceneToLoad, LevelKind::Menus);
    EXPECT_FALSE(Shown(names::kModeSelection));
    EXPECT_FALSE(stage);
    EXPECT_TRUE(Shown(names::kSkyMainMenu));

    // Play leads to the mode screen, whose BackButton returns to the sky main menu. Only that
    // menu's own Back goes on to the game's main menu.
    ASSERT_TRUE(Click("Play"));
    EXPECT_FALSE(Shown(names::kSkyMainMenu));
    ASSERT_TRUE(Click("BackButton"));
    ASSERT_TRUE(Click("Back"));
    EXPECT_FALSE(Shown(names::kSkyMainMenu));
    EXPECT_TRUE(Shown(names::kMainMenu));
}

} // namespace
} // namespace mordane

/*
 * Opens the clear, failed and pause screens from their templates inside a small running level and
 * checks what they leave in the stored keys, the global level choice, the time scale and the
 * active scene. A test loads a level, sets the globals, opens a screen, runs at least a frame so
 * that it starts, and then presses its buttons by calling the methods. Choices such as the next
 * mission are checked right after the call, scene changes only after more frames. The three scenes
 * are registered first, because a level loads one of them as it is built.
 */
#include "content/templates/level_menus.h"
#include "content/templates/template_parts.h"
#include "game/menus/game_paused_menu_listener.h"
#include "game/menus/hud_menu_listener.h"
#include "game/menus/level_clear_menu_script.h"
#include "game/menus/level_fail_menu_script.h"
#include "game/menus/missions_panel_script.h"
#include "game/mission/game_manager.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"
#include "game/survival/game_manager_survival.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mordane
{
namespace
{

constexpr float kStep = 1.0f / 60.0f;
int FramesIn(float seconds)
{
    // Rounds to the nearest whole frame: 2 s is 120 frames, and the 4 s that a two-second wait
    // takes at half speed is 240.
    return static_cast<int>(std::lround(seconds * 60.0f));
}
// Long enough for the shared scene loader's screen and the switch.
constexpr int kLoaderFrames = 45;

// A running level: its own engine and profile, the scene list, and the level scene loaded.
struct Level : test::TestGame
{
    // The frame after the load lets the scene switch finish, so tests that count loads start from
    // a settled level.
    explicit Level(int scene = 1)
    {
        SceneManager::LoadScene(scene);
        Frames(1);
    }

    // Gives the new copy's component, not the template's. Null means that nothing was created or
    // that the root carries no T.
    template <class T> T* Open(const char* path)
    {
        GameObject* root = Instantiate(Resources::Load(path));
        return root != nullptr ? root->GetComponent<T>() : nullptr;
    }
};

// Supplies what all these tests share: the screen templates, three nearly empty scenes and a
// record of logged errors.
class LevelMenusTest : public test::SceneTest
{
  protected:
    void SetUp() override
    {
        RegisterLevelMenuTemplates();
        // The scene index doubles as the level kind: the restart test casts 1 and 2 to LevelKind
        // and expects the scene with that same index, so the order must stay.
        SceneManager::Register(0, names::kMainMenuScene, [] { GameObject::Create("menu scene"); });
        SceneManager::Register(1, names::kChaptersScene, [] { GameObject::Create("mission scene"); });
        SceneManager::Register(2, names::kSurvivalScene, [] { GameObject::Create("survival scene"); });
        Log::SetListener(
            [this](LogLevel level, std::string_view text)
            {
                // Only errors are kept. The text arrives as a view, so it is stored as a string of
                // its own.
                if (level == LogLevel::Error)
                {
                    errors.emplace_back(text);
                }
            });
    }
    // Compares whole lines, so a message that merely contains the text does not count.
    bool LoggedError(const std::string& line) const
    {
        for (const std::string& e : errors)
        {
            if (e == line)
            {
                return true;
            }
        }
        return false;
    }

    // Grows through a test; a test that must tie a message to one case or one press clears it
    // first.
    std::vector<std::string> errors;
};

// A mission counts as the newest when the current level is one above the unlocked count, and then
// both go up by one: 6 and 5 become 7 and 6. With 3 and 5, 5 and 5 or 0 and 0 nothing moves.
TEST_F(LevelMenusTest, TheClearScreenUnlocksOnlyWhenTheNewestMissionWasCleared)
{
    struct Case
    {
        int currentLevel;
        int unlockedLevels;
        int sceneToLoad; // unlocking does not depend on the level kind
        int currentAfter;
        int unlockedAfter;
    };
    const Case cases[] = {
        {1, 0, 1, 2, 1},                      // mission 1 on a fresh profile
        {6, 5, 1, 7, 6},                      // the newest mission
        {20, 19, 1, 21, 20}, {3, 5, 1, 3, 5}, // a replay of an older mission
        {5, 5, 1, 5, 5},     {0, 0, 1, 0, 0}, // nothing ever selected
        {4, 3, 2, 5, 4},                      // a survival clear moves the keys too
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("CL " + std::to_string(c.currentLevel) + " UL " + std::to_string(c.unlockedLevels));
        errors.clear();
        Level level;
        Constants::Get().sceneToLoad = static_cast<LevelKind>(c.sceneToLoad);
        // Kept at 2 in every case while the keys differ, so the unlock must come from the stored
        // keys and not from the selected mission.
        Constants::Get().selectedLevel = 2;
        PlayerPrefs::SetInt(prefkeys::kCurrentLevel, c.currentLevel);
        PlayerPrefs::SetInt(prefkeys::kUnlockedLevels, c.unlockedLevels);
        level.Open<LevelClearMenuScript>(names::kLevelClearMenu);
        // After an unlock the keys are again one apart, as 2 and 1, so a step that ran each frame
        // would go on to 3 and 2. Three frames prove that it runs once.
        level.Frames(3);
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kCurrentLevel, -1), c.currentAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kUnlockedLevels, -1), c.unlockedAfter);
        // The logged numbers are those from before the unlock. Both texts are matched letter by
        // letter, including the double spaces and the spelling.
        EXPECT_TRUE(LoggedError("Current Level  " + std::to_string(c.currentLevel)));
        EXPECT_TRUE(LoggedError("Unlockedd Level  " + std::to_string(c.unlockedLevels)));
    }
}

// The bonus is added to the cash already stored, so mission 7 takes 50 to 750. Level kinds 2 and 0
// pay nothing and leave the text alone.
TEST_F(LevelMenusTest, TheClearScreenPaysTheMissionBonusOnceAndOnlyInStoryLevels)
{
    struct Case
    {
        int sceneToLoad;
        int mission;
        int cashBefore;
        int cashAfter;
        const char* bonusText; // "editor": the screen's own text is left
    };
    const Case cases[] = {
        {1, 1, 0, 400, "400"},      {1, 7, 50, 750, "700"},     {1, 20, 1000, 2350, "1350"},
        {2, 5, 500, 500, "editor"}, {0, 5, 500, 500, "editor"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("scene " + std::to_string(c.sceneToLoad) + " mission " + std::to_string(c.mission));
        Level level;
        Constants::Get().sceneToLoad = static_cast<LevelKind>(c.sceneToLoad);
        Constants::Get().selectedLevel = c.mission;
        PlayerPrefs::SetInt(prefkeys::kTotalCash, c.cashBefore);
        auto* screen = level.Open<LevelClearMenuScript>(names::kLevelClearMenu);
        // Written before the screen's first frame, so the unpaid cases can show that the text was
        // not touched.
        screen->bonusCashText->text = "editor";
        // Ten frames would expose a repeated payment: mission 1 would end above 400.
        level.Frames(10);
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kTotalCash, -1), c.cashAfter);
        EXPECT_EQ(screen->bonusCashText->text, c.bonusText);
    }
    // Missions count from 1 and the table from 0, so mission 20 is entry 19.
    EXPECT_EQ(MissionsPanelScript::missionBonusCash[0], 400);
    EXPECT_EQ(MissionsPanelScript::missionBonusCash[19], 1350);
}

// Chapters hold five missions, so the chapter changes after 5, 10 and 15. From mission 5 the next
// is 6, and (6 - 1) / 5 + 1 gives chapter 2.
TEST_F(LevelMenusTest, NextStartsTheFollowingMissionInItsChapter)
{
    struct Case
    {
        int cleared;
        int next;
        int chapter;
    };
    const Case cases[] = {{1, 2, 1}, {4, 5, 1}, {5, 6, 2}, {9, 10, 2}, {10, 11, 3}, {15, 16, 4}, {19, 20, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("after mission " + std::to_string(c.cleared));
        Level level;
        Constants::Get().sceneToLoad = LevelKind::Mission;
        Constants::Get().selectedLevel = c.cleared;
        // Whole-number division gives the chapter of the cleared mission, 1 for mission 5, so Next
        // has to move it on by itself.
        Constants::Get().chapterToLoad = (c.cleared - 1) / 5 + 1;
        // A replay, so the creation step leaves the keys alone; Next must too.
        PlayerPrefs::SetInt(prefkeys::kCurrentLevel, c.cleared);
        // With 19 unlocked only a current level of 20 would be the newest, and the cases stop at
        // 19.
        PlayerPrefs::SetInt(prefkeys::kUnlockedLevels, 19);
        auto* screen = level.Open<LevelClearMenuScript>(names::kLevelClearMenu);
        level.Frames(1);
        // Taken after the level's own load, so the difference below counts just the load that Next
        // starts.
        const int loads = SceneManager::LoadCount();

        screen->Next();
        // The choice is made inside the call, before the scene changes, so the new scene finds its
        // mission and chapter already set.
        EXPECT_EQ(Constants::Get().selectedLevel, c.next);
        EXPECT_EQ(Constants::Get().chapterToLoad, c.chapter);
        EXPECT_EQ(Constants::Get().sceneToLoad, LevelKind::Mission);
        EXPECT_TRUE(Constants::Get().firstTime);
        level.Frames(kLoaderFrames);
        EXPECT_EQ(SceneManager::LoadCount(), loads + 1);
        EXPECT_EQ(SceneManager::ActiveSceneName(), names::kChaptersScene);
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kCurrentLevel, -1), c.cleared);
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kUnlockedLevels, -1), 19);
    }
}

// Mission 20 has no follower, so Next leaves the selection at 20 and changes the level kind to the
// menus, which sends the loader to the menu scene.
TEST_F(LevelMenusTest, NextAfterTheLastMissionReturnsToTheModeMenu)
{
    Level level;
    Constants::Get().sceneToLoad = LevelKind::Mission;
    Constants::Get().selectedLevel = 20;
    auto* screen = level.Open<LevelClearMenuScript>(names::kLevelClearMenu);
    level.Frames(1);
    screen->Next();
    EXPECT_EQ(Constants::Get().selectedLevel, 20) << "there is no mission 21 to build";
    EXPECT_EQ(Constants::Get().sceneToLoad, LevelKind::Menus);
    EXPECT_TRUE(Constants::Get().firstTime) << "the menus open on the mode menu";
    level.Frames(kLoaderFrames);
    EXPECT_EQ(SceneManager::ActiveSceneName(), names::kMainMenuScene);
}

// Lets one test body drive three screen classes. The functions hide the class, so a test handles
// just a game object, a template path and the tag of the screen's root.
struct ScreenKind
{
    const char* path;
    const char* rootTag;
    std::function<void(GameObject&)> attach;  // adds the screen's component to a bare object
    std::function<void(GameObject&)> restart; // presses its Restart
    std::function<void(GameObject&)> menu;    // presses its Menu
    // Returns the loading panel that the screen on the given object shows while it leaves for the
    // menus.
    std::function<GameObject*(GameObject&)> cover;
};

// T must have Restart(), Menu() and a `loadingPanel`, and the object passed to the last three
// functions must already carry a T. The path and tag are kept as pointers, so they have to be
// constants that outlive the entry.
template <class T> ScreenKind Kind(const char* path, const char* rootTag)
{
    return {path,
            rootTag,
            [](GameObject& o) { o.AddComponent<T>(); },
            [](GameObject& o) { o.GetComponent<T>()->Restart(); },
            [](GameObject& o) { o.GetComponent<T>()->Menu(); },
            [](GameObject& o) { return o.GetComponent<T>()->loadingPanel.Get(); }};
}

std::vector<ScreenKind> Screens()
{
    return {Kind<LevelClearMenuScript>(names::kLevelClearMenu, names::kClearMenu),
            Kind<LevelFailMenuScript>(names::kLevelFailMenu, names::kFailedMenu),
            Kind<GamePausedMenuListener>(names::kGamePauseMenu, names::kPausedMenu)};
}

// Twelve runs: three screens, two level kinds, and the root present or gone. Restart must load the
// same scene once, keep mission 3 selected and leave the time scale as it found it.
TEST_F(LevelMenusTest, RestartReloadsTheSameLevelKindThroughTheLoadingPanel)
{
    for (const ScreenKind& kind : Screens())
    {
        for (int scene : {1, 2})
        {
            for (bool rootGone : {false, true})
            {
                SCOPED_TRACE(std::string(kind.path) + " scene " + std::to_string(scene) +
                             (rootGone ? " root gone" : " root there"));
                Level level(scene);
                // Set to match the loaded scene, since Restart goes by the level kind.
                Constants::Get().sceneToLoad = static_cast<LevelKind>(scene);
                Constants::Get().selectedLevel = 3;
                GameObject* holder = nullptr;
                if (rootGone)
                {
                    // The screen's root has already gone: only its component is left to press.
                    holder = GameObject::Create("orphan");
                    // This object has neither the screen's tag nor its other parts, so Restart has
                    // to work without finding them.
                    kind.attach(*holder);
                }
                else
                {
                    holder = Instantiate(Resources::Load(kind.path));
                }
                level.Frames(1);
                // Turned into a string because comparing two character pointers would compare
                // addresses, not text.
                const bool pauseScreen = std::string(kind.rootTag) == names::kPausedMenu;
                if (pauseScreen)
                {
                    // The real pause screen is pressed with time stopped, so its reload must not
                    // depend on game time passing.
                    Time::timeScale = 0.0f;
                }
                const int loads = SceneManager::LoadCount();

                kind.restart(*holder);
                // The loading panel has to exist as soon as the call returns, while the old screen
                // has one frame to go away.
                EXPECT_NE(GameObject::Find("Loading(Clone)"), nullptr);
                level.Frames(1);
                EXPECT_EQ(GameObject::FindWithTag(kind.rootTag), nullptr);
                level.Frames(2);
                EXPECT_EQ(SceneManager::LoadCount(), loads + 1);
                EXPECT_EQ(SceneManager::ActiveSceneIndex(), scene);
                EXPECT_EQ(Constants::Get().selectedLevel, 3);
                EXPECT_EQ(Time::timeScale, pauseScreen ? 0.0f : 1.0f);
                // The pause runs end at time scale zero; the next run must not begin with time
                // stopped.
                Time::timeScale = 1.0f;
            }
        }
    }
}

// The cover is timed in game time. Choosing the menus and showing the cover happen in the call,
// and the scene stays until the wait is over.
TEST_F(LevelMenusTest, MenuShowsTheCoverForTwoSecondsThenLoadsTheMenus)
{
    struct Case
    {
        const char* rootTag;
        float timeScaleBefore;
        float timeScaleAfter; // the pause screen starts time so that its wait runs
        bool firstTimeAfter;  // set true before pressing
    };
    // The clear and failed screens keep the time scale they find and clear the first-time flag.
    // The pause screen goes from 0 to 1 and leaves the flag true.
    const Case cases[] = {
        {names::kClearMenu, 1.0f, 1.0f, false},
        {names::kClearMenu, 0.5f, 0.5f, false},
        {names::kFailedMenu, 1.0f, 1.0f, false},
        {names::kPausedMenu, 0.0f, 1.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.rootTag) + " at time scale " + std::to_string(c.timeScaleBefore));
        const ScreenKind* kind = nullptr;
        // Held in a local because `kind` points into it for the rest of the case.
        const auto screens = Screens();
        for (const ScreenKind& k : screens)
        {
            kind = std::string(k.rootTag) == c.rootTag ? &k : kind;
        }
        ASSERT_NE(kind, nullptr);
        Level level;
        Constants::Get().sceneToLoad = LevelKind::Mission;
        Constants::Get().firstTime = true;
        GameObject* screen = Instantiate(Resources::Load(kind->path));
        level.Frames(1);
        Time::timeScale = c.timeScaleBefore;
        // Fetched before the press, while it is still hidden, so the later check shows that Menu()
        // switched it on.
        GameObject* cover = kind->cover(*screen);
        ASSERT_NE(cover, nullptr);
        EXPECT_FALSE(cover->activeSelf());

        kind->menu(*screen);
        EXPECT_EQ(Time::timeScale, c.timeScaleAfter);
        EXPECT_EQ(Constants::Get().sceneToLoad, LevelKind::Menus);
        EXPECT_EQ(Constants::Get().firstTime, c.firstTimeAfter);
        EXPECT_TRUE(cover->activeSelf());

        // Divides by the scale after the press, because the pause screen's scale before it is
        // zero. Half speed doubles the wait from 120 to 240 frames.
        const int coverFrames = FramesIn(kMenuReturnCoverSeconds / c.timeScaleAfter);
        level.Frames(coverFrames - 1);
        EXPECT_TRUE(cover->activeSelf());
        EXPECT_EQ(SceneManager::ActiveSceneName(), names::kChaptersScene);
        level.Frames(1);
        EXPECT_FALSE(cover->activeSelf());
        // The menu scene comes a little after the cover closes, so the loader gets its own frames.
        level.Frames(kLoaderFrames);
        EXPECT_EQ(SceneManager::ActiveSceneName(), names::kMainMenuScene);
        Time::timeScale = 1.0f;
    }
}

// The mission controller and a stand-in HUD it hides and shows.
struct StoryLevel
{
    // Must be created after the Level whose game holds these objects. The HUD's tag is the one
    // link to it that is set here; the controller gets no pointer.
    StoryLevel()
    {
        Constants::Get().sceneToLoad = LevelKind::Mission;
        template_parts::BuildScope scope;
        hud = GameObject::Create("HUD");
        hud->tag = names::kHudMenu;
        GameObject* o = GameObject::Create("GameManager");
        o->tag = names::kGameManager;
        manager = o->AddComponent<GameManager>();
    }
    GameObject* hud = nullptr;
    GameManager* manager = nullptr;
};

// Resume must bring back the HUD of whichever controller is running and start time in the same
// call. The pause screen itself is gone a frame later. Story and survival levels are tried in
// turn, each in its own game.
TEST_F(LevelMenusTest, ResumeShowsTheRunningControllersHudAndStartsTime)
{
    {
        SCOPED_TRACE("story");
        Level level;
        StoryLevel story;
        level.Frames(1);
        // Hides the HUD as an opened pause screen would; otherwise finding it active after Resume
        // would prove nothing.
        story.manager->HideEveryThing();
        auto* pause = level.Open<GamePausedMenuListener>(names::kGamePauseMenu);
        level.Frames(1);
        Time::timeScale = 0.0f;
        pause->Resume();
        EXPECT_TRUE(story.hud->activeSelf());
        EXPECT_EQ(Time::timeScale, 1.0f);
        level.Frames(1);
        EXPECT_EQ(GameObject::FindWithTag(names::kPausedMenu), nullptr);
    }
    {
        SCOPED_TRACE("survival");
        Level level(2);
        Constants::Get().sceneToLoad = LevelKind::Survival;
        GameObject* hud = nullptr;
        GameManagerSurvival* manager = nullptr;
        {
            // The scope closes before the first frame, so the survival controller starts with its
            // HUD already tagged.
            template_parts::BuildScope scope;
            hud = GameObject::Create("HUD");
            hud->tag = names::kHudMenu;
            GameObject* o = GameObject::Create("GameManagerSurvival");
            o->tag = names::kGameManagerSurvival;
            manager = o->AddComponent<GameManagerSurvival>();
        }
        level.Frames(1);
        manager->HideEveryThing();
        ASSERT_FALSE(hud->activeSelf());
        auto* pause = level.Open<GamePausedMenuListener>(names::kGamePauseMenu);
        level.Frames(1);
        // Stopped by hand, since opening the screen from its template is not what stops time in
        // these tests.
        Time::timeScale = 0.0f;
        pause->Resume();
        EXPECT_TRUE(hud->activeSelf());
        EXPECT_EQ(Time::timeScale, 1.0f);
        level.Frames(1);
        EXPECT_EQ(GameObject::FindWithTag(names::kPausedMenu), nullptr);
    }
}

// The cash text is filled when the screen starts. After the stored cash changes,
// UpdateCashStatus() has to show the new amount in the same call, with no frame in between.
TEST_F(LevelMenusTest, ThePauseScreenShowsCashAndRefreshesItOnRequest)
{
    Level level;
    PlayerPrefs::SetInt(prefkeys::kTotalCash, 3250);
    auto* pause = level.Open<GamePausedMenuListener>(names::kGamePauseMenu);
    level.Frames(1);
    // Code outside the screen reaches it through Instance(), so that must be the copy just opened.
    EXPECT_EQ(GamePausedMenuListener::Instance(), pause);
    EXPECT_EQ(pause->cash->text, "3250");
    PlayerPrefs::SetInt(prefkeys::kTotalCash, 4250);
    GamePausedMenuListener::Instance()->UpdateCashStatus();
    EXPECT_EQ(pause->cash->text, "4250");
}

// Each button is pressed twice, first with its template missing and then with it registered. The
// second press works only if the path is looked up at each press and the failed one left the
// screen usable.
TEST_F(LevelMenusTest, ThePauseScreensPanelButtonsOpenTheirTemplates)
{
    const std::pair<const char*, const char*> panels[] = {{"ShowSettings", "Menus/SettingsMenu"},
                                                          {"ShowMedikitPanel", "Menus/MedikitPanel"},
                                                          {"ShowGrandesPanel", "Menus/GranadePanel"}};
    Level level;
    GameObject* screen = Instantiate(Resources::Load(names::kGamePauseMenu));
    level.Frames(1);
    for (const auto& [button, path] : panels)
    {
        SCOPED_TRACE(button);
        GameObject* b = nullptr;
        // Picks the button by its object's name, which must match the spelling in the table.
        for (Button* candidate : screen->GetComponentsInChildren<Button>())
        {
            b = candidate->gameObject().name == button ? &candidate->gameObject() : b;
        }
        ASSERT_NE(b, nullptr);
        // Not there yet: the engine names the missing path and the screen stays.
        errors.clear();
        b->GetComponent<Button>()->onClick.Invoke();
        EXPECT_TRUE(LoggedError("no template at resource path \"" + std::string(path) + "\""));

        const std::string name = std::string("panel ") + path;
        // The name is captured by value because the registered function stays behind after this
        // round of the loop ends.
        Resources::Register(path, [name] { return GameObject::Create(name); });
        b->GetComponent<Button>()->onClick.Invoke();
        // The suffix marks a copy made from the template, so this finds the opened panel and not
        // the template's own object.
        EXPECT_NE(GameObject::Find(name + "(Clone)"), nullptr);
    }
}

} // namespace
} // namespace mordane

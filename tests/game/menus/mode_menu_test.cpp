/*
 * Checks the mode menu from the mode chooser to the loaded level, mostly by calling the listener's
 * methods directly. The path is SelectMode, InitializeMode, SelectChapter, InitializeChap,
 * SelectLevel and InitializeMission; the Select calls record a choice in Constants, and the
 * Initialize calls act on it by changing panels or starting the load. Progress and loadout come
 * from the player prefs, so a case writes those before Open. Constants is shared state that
 * outlives a menu, which is why cases set the values they depend on. Other cases cover the layout
 * on several screen sizes, the choice of menu at boot and the chooser's entrance animation.
 */
#include "content/templates/level_menus.h"
#include "content/templates/mode_menu.h"
#include "game/menus/chapters_description_script.h"
#include "game/menus/level_selection_listener.h"
#include "game/menus/missions_panel_script.h"
#include "game/menus/mode_description.h"
#include "game/menus/start_game.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_animation.h"
#include "engine/ui/ui_query.h"
#include "kits/loader/scene_loader.h"

#include "tests/game/menus/stand_in_scenes.h"
#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace mordane
{
namespace
{

constexpr float kStep = 1.0f / 60.0f;
// Rounds to the nearest frame, so 0.25 s gives 15 even if the float division lands slightly below
// it.
int FramesIn(float seconds)
{
    return static_cast<int>(std::lround(seconds / kStep));
}

// Runs parallel to the picture list below: both hold eleven entries in the same order. Stored
// weapon numbers count from 1, so 2 is Uzi and 11 is Launcher.
const std::vector<std::string> kWeaponNames = {"Pistol", "Uzi", "Rifle", "Shotgun", "Sniper",  "Carbine",
                                               "M16",    "AK",  "LMG",   "Minigun", "Launcher"};
// Several weapons share the rifle picture, so for those a check on the name says more than one on
// the sprite.
const std::vector<std::string> kPictures = {
    "weapon_pistol", "weapon_smg",   "weapon_rifle", "weapon_shotgun", "weapon_sniper",  "weapon_rifle",
    "weapon_rifle",  "weapon_rifle", "weapon_rifle", "weapon_rifle",   "weapon_launcher"};

// The menu scene with a profile of its own; the mode menu registered as the game registers it.
class ModeMenuTest : public test::SceneTest
{
  protected:
    void SetUp() override
    {
        RegisterLevelMenuTemplates();
        Resources::Register(names::kModeSelectionMenu, [] { return BuildModeMenu(kWeaponNames, kPictures); });
        test::RegisterStandInMenuScenes();
        Frames(1);
    }
    LevelSelectionListener* Open()
    {
        GameObject* root = Instantiate(Resources::Load(names::kModeSelectionMenu));
        Frames(1);
        return root != nullptr ? root->GetComponent<LevelSelectionListener>() : nullptr;
    }
    // The child must exist directly under the parent and carry a RectTransform, as nothing here
    // checks for null.
    static Rect ScreenRectOf(const GameObject& parent, const char* child)
    {
        return parent.transform().Find(child)->gameObject().GetComponent<RectTransform>()->ScreenRect();
    }
    // A destroyed object counts as not shown, the same as one hidden by itself or by a parent.
    static bool Shown(const Handle<GameObject>& o) { return o.Get() != nullptr && o->activeInHierarchy(); }
    // Missions count from 1 and the array from 0, so mission 1 reads entry 0. The entry's first
    // child is the lock, and it is active while the mission is closed.
    static bool Locked(LevelSelectionListener& menu, int mission)
    {
        return menu.lockArray[static_cast<std::size_t>(mission - 1)]
            ->transform()
            .GetChild(0)
            ->gameObject()
            .activeSelf();
    }
};

TEST_F(ModeMenuTest, OpensOnTheModeChooserWithMissionModeAndChapterOneChosen)
{
    // Both start at 0, a value the menu does not leave in place, so the 1s below must have been
    // set by opening it.
    Constants::Get().selectedMode = 0;
    Constants::Get().selectedChapter = 0;
    LevelSelectionListener* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(LevelSelectionListener::Instance(), menu);
    EXPECT_EQ(Constants::Get().selectedMode, 1);
    EXPECT_EQ(Constants::Get().selectedChapter, 1);
    EXPECT_TRUE(Shown(menu->modeSelectionPanel));
    for (const Handle<GameObject>* hidden :
         {&menu->ChaptersPanel, &menu->MissionsPanel, &menu->loadingPanel, &menu->ModeDescriptionPanel})
    {
        EXPECT_FALSE(Shown(*hidden));
    }
    EXPECT_FALSE(menu->loader->gameObject().activeSelf());
    // Index 10 is the last of the eleven pictures, so the list must have reached Constants in
    // full.
    EXPECT_EQ(Constants::Get().gunsImagesArray[10], "weapon_launcher");
}

TEST_F(ModeMenuTest, OpenMissionsAndChapterBadgesFollowTheMissionsCleared)
{
    struct Case
    {
        int unlockedStored; // -1: never written
        int unlockedAfter;
        int openMissions;
        int badges;
    };
    // One more mission is open than was cleared: 4 cleared opens 5. Badges come at every fifth
    // mission, so 18 gives 3, but 19 gives 4 because it is the highest count kept and completes
    // the last chapter. A stored 25 is cut to 19.
    const Case cases[] = {{-1, 0, 1, 0},   {4, 4, 5, 0},    {5, 5, 6, 1},
                          {18, 18, 19, 3}, {19, 19, 20, 4}, {25, 19, 20, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("UnlockedLevels " + std::to_string(c.unlockedStored));
        NewProfile();
        if (c.unlockedStored >= 0)
        {
            PlayerPrefs::SetInt(prefkeys::kUnlockedLevels, c.unlockedStored);
        }
        LevelSelectionListener* menu = Open();
        // A key that was never written stays unwritten, which the fallback of -1 reveals; a value
        // above the limit is corrected in the store itself.
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kUnlockedLevels, -1),
                  c.unlockedStored < 0 ? -1 : c.unlockedAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kCurrentLevel, 0), 1);
        for (int mission = 1; mission <= Constants::kMissionCount; ++mission)
        {
            EXPECT_EQ(Locked(*menu, mission), mission > c.openMissions) << "mission " << mission;
        }
        // Badges are counted only after the mode is entered, because Shown needs every parent of a
        // badge to be active too.
        menu->SelectMode(1);
        menu->InitializeMode();
        int badges = 0;
        for (const Handle<GameObject>& badge : menu->completed)
        {
            badges += Shown(badge) ? 1 : 0;
        }
        EXPECT_EQ(badges, c.badges);
        EXPECT_EQ(Constants::Get().sceneToLoad, LevelKind::Mission);
        EXPECT_FALSE(Shown(menu->modeSelectionPanel));
        // The old menu is removed, and a frame run, before the next row opens its own, so Instance
        // and the locks belong to one menu at a time.
        Destroy(&menu->gameObject());
        Frames(1);
    }
}

TEST_F(ModeMenuTest, OnlyOpenMissionsCanBeChosen)
{
    // Six cleared missions leave 7 as the highest one open. The stored current level of 3 is taken
    // up as the selection when the menu opens.
    PlayerPrefs::SetInt(prefkeys::kUnlockedLevels, 6);
    PlayerPrefs::SetInt(prefkeys::kCurrentLevel, 3);
    LevelSelectionListener* menu = Open();
    EXPECT_EQ(Constants::Get().selectedLevel, 3);
    menu->InitializeMode();
    menu->SelectChapter(2);
    // The chapter to load changes here and not at SelectChapter. Chapter 2 is entry 1 of the
    // zero-based Chapters array.
    menu->InitializeChap();
    EXPECT_EQ(Constants::Get().chapterToLoad, 2);
    EXPECT_EQ(menu->currentPanel(), menu->Chapters[1].Get());
    EXPECT_FALSE(Shown(menu->chapterSelectionSub));

    menu->SelectLevel(8); // 8 >= 6 + 2: locked
    EXPECT_EQ(Constants::Get().selectedLevel, 3);
    EXPECT_FALSE(Shown(menu->MissionsPanel));
    // 7 is below 6 + 2, so it is accepted: the choice goes to Constants and to the prefs, and the
    // mission panel opens. The refused 8 had changed neither the selection nor the panel.
    menu->SelectLevel(7);
    EXPECT_EQ(Constants::Get().selectedLevel, 7);
    EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kCurrentLevel, 0), 7);
    EXPECT_TRUE(Shown(menu->MissionsPanel));

    // One step back closes the mission panel and the chapter together and clears currentPanel, so
    // the chapter list is usable again.
    menu->BacktoChapterSelection();
    EXPECT_FALSE(Shown(menu->MissionsPanel));
    EXPECT_FALSE(Shown(menu->Chapters[1]));
    EXPECT_EQ(menu->currentPanel(), nullptr);
    EXPECT_TRUE(Shown(menu->chapterSelectionSub));

    // A chapter outside 1-4 opens nothing and keeps the chapter to load.
    Constants::Get().selectedChapter = 5;
    menu->InitializeChap();
    EXPECT_EQ(Constants::Get().chapterToLoad, 2);
    EXPECT_TRUE(Shown(menu->chapterSelectionSub));
}

// The mission panel takes the pointer over the chapter's missions; the chapter's BACK below it
// must stay free on every screen shape the canvas scales to, and the window must stay in view.
TEST_F(ModeMenuTest, AShownMissionLeavesTheChaptersBackButtonFree)
{
    // The shapes run from nearly square, 1280 by 1024 at 1.25 to 1, up to very wide, 2560 by 1080
    // at about 2.37 to 1, with 800 by 600 as the smallest.
    const struct
    {
        int width;
        int height;
    } screens[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {1280, 1024}, {2560, 1080}, {800, 600}};
    for (const auto& screen : screens)
    {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        // The size is set before the menu is opened, so it is laid out for this screen from the
        // start.
        Screen::SetSize(screen.width, screen.height);
        LevelSelectionListener* menu = Open();
        menu->InitializeMode();
        menu->InitializeChap();
        menu->SelectLevel(1);
        Frames(1);
        ASSERT_TRUE(Shown(menu->MissionsPanel));
        // The cover is the panel's whole rectangle, while the window is a child inside it. The
        // BACK button must stay clear of the whole cover, not just of the window.
        const Rect cover = menu->MissionsPanel->GetComponent<RectTransform>()->ScreenRect();
        const Rect window = ScreenRectOf(*menu->MissionsPanel, "MissionWindow");
        const Rect back = ScreenRectOf(*menu->Chapters[0], "BacktoChapterSelection");
        const Rect overlap = cover.Intersect(back);
        // Testing the area lets the two rectangles share an edge: an overlap with no width or no
        // height still gives 0.
        EXPECT_EQ(overlap.width * overlap.height, 0.0f);
        EXPECT_LE(window.yMax(), static_cast<float>(screen.height));

        // A real pointer press backs up the geometry, since it would also report some other object
        // lying over the button.
        const ClickResult press = UiQuery::Click("BacktoChapterSelection");
        EXPECT_TRUE(press.clicked) << press.error;
        EXPECT_EQ(press.coveredBy, "");
        EXPECT_FALSE(Shown(menu->MissionsPanel));
        EXPECT_TRUE(Shown(menu->chapterSelectionSub));
        Destroy(&menu->gameObject());
        Frames(1);
    }
}

TEST_F(ModeMenuTest, TheLoadingCoverShowsForOneAndAHalfSecondsBeforeTheLevelLoads)
{
    struct Case
    {
        int mode;
        const char* scene;
        int sceneToLoad;
    };
    for (const Case c : {Case{1, names::kChaptersScene, 1}, Case{2, names::kSurvivalScene, 2}})
    {
        SCOPED_TRACE(c.scene);
        SceneManager::LoadScene(0);
        Frames(1);
        LevelSelectionListener* menu = Open();
        if (c.mode == 1)
        {
            menu->InitializeMode();
            menu->InitializeChap();
            menu->SelectLevel(1);
            menu->InitializeMission();
        }
        else
        {
            // Back from the chapters to the modes, then survival.
            menu->InitializeMode();
            // Survival is reached by way of the chapters on purpose, so a leftover mission choice
            // would show up as the wrong scene below.
            menu->BacktoModeSelectionfromChapter();
            EXPECT_TRUE(Shown(menu->modeSelectionPanel));
            menu->SelectMode(2);
            menu->InitializeMode();
        }
        EXPECT_EQ(SceneNumber(Constants::Get().sceneToLoad), c.sceneToLoad);
        EXPECT_TRUE(Shown(menu->loadingPanel));
        // The methods are called directly and no click frame has passed, so this stops two frames
        // short of the cover's time; the three frames that follow end one past it.
        Frames(FramesIn(LevelSelectionListener::kLoadingCoverSeconds) - 2);
        EXPECT_TRUE(Shown(menu->loadingPanel));
        EXPECT_FALSE(menu->loader->gameObject().activeSelf());
        Frames(3);
        // Stops the case here if the menu is already gone, because the lines after it still use
        // the raw menu pointer.
        ASSERT_NE(LevelSelectionListener::Instance(), nullptr);
        EXPECT_FALSE(Shown(menu->loadingPanel));
        EXPECT_TRUE(menu->loader->isLoading());
        // The loader stays up for a minimum time, and the five extra frames leave room for the
        // scene change itself.
        Frames(FramesIn(SceneLoader::kMinimumShowSeconds) + 5);
        EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
        EXPECT_EQ(LevelSelectionListener::Instance(), nullptr); // the menu went with the menu scene
    }
}

TEST_F(ModeMenuTest, DescriptionPanelsShowTheChoiceAndTheLoadout)
{
    // With 19 cleared, all twenty missions are open, which SelectLevel(20) below depends on.
    PlayerPrefs::SetInt(prefkeys::kUnlockedLevels, 19);
    // -1 is no valid weapon number. It is replaced in the store by 11, the last weapon, while the
    // secondary's 2 is used as it stands.
    PlayerPrefs::SetInt(prefkeys::kPrimaryWeaponIndex, -1);
    PlayerPrefs::SetInt(prefkeys::kSecondaryWeaponIndex, 2);
    LevelSelectionListener* menu = Open();

    menu->SelectMode(3);
    ModeDescription* mode = ModeDescription::Instance();
    ASSERT_NE(mode, nullptr);
    Frames(1);
    EXPECT_EQ(Constants::Get().selectedMode, 3);
    // Mode 3 is entry 2, as the texts count from 0 and the modes from 1; the mission texts below
    // are offset the same way.
    EXPECT_EQ(mode->descriptionText->text, ModeDescription::ModeTexts()[2]);
    EXPECT_EQ(mode->primaryWeapon(), -1); // the field keeps what was read; the store now says 11
    EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kPrimaryWeaponIndex, 0), 11);
    EXPECT_EQ(mode->primaryWeaponText->text, "Launcher");
    EXPECT_EQ(mode->primaryImage->sprite, "weapon_launcher");
    EXPECT_EQ(mode->secondaryWeaponText->text, "Uzi");
    menu->SelectMode(2); // already shown: refreshed in place
    EXPECT_EQ(mode->descriptionText->text, ModeDescription::ModeTexts()[1]);

    menu->SelectMode(1);
    menu->InitializeMode();
    menu->SelectChapter(4);
    ChaptersDescriptionScript* chapter = ChaptersDescriptionScript::Instance();
    ASSERT_NE(chapter, nullptr);
    // rfind with a start of 0 can only match at the very beginning, so a result of 0 means the
    // text starts with this heading.
    EXPECT_EQ(chapter->descriptionText->text.rfind("MISSION 4.\n", 0), 0u);
    menu->InitializeChap();
    menu->SelectLevel(20);
    MissionsPanelScript* mission = MissionsPanelScript::Instance();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->bonusCashText->text, "1350");
    EXPECT_EQ(mission->descriptionText->text, MissionsPanelScript::MissionTexts()[19]);
    EXPECT_EQ(mission->imagePanel->sprite, MissionsPanelScript::LevelPlanSprite(20)) << "its own plan";

    // The mission panel reads the loadout at each refresh; the mode panel kept its first one.
    PlayerPrefs::SetInt(prefkeys::kPrimaryWeaponIndex, 3);
    // Choosing another mission refreshes the open panel: weapon 3 now reads Rifle, and the bonus
    // drops from 1350 to 1300.
    menu->SelectLevel(19);
    EXPECT_EQ(mission->primaryWeaponText->text, "Rifle");
    EXPECT_EQ(mission->bonusCashText->text, "1300");
    EXPECT_EQ(mode->primaryWeaponText->text, "Launcher");
}

TEST_F(ModeMenuTest, BootOpensTheModeMenuAfterANextButtonElseTheMainMenu)
{
    for (const bool firstTime : {true, false})
    {
        SCOPED_TRACE(firstTime ? "from a next button" : "a plain boot");
        SceneManager::LoadScene(0);
        Frames(1);
        Constants::Get().firstTime = firstTime;
        // The scene kind and the stopped clock are set to what a level could leave behind, so the
        // checks below prove that StartGame resets both.
        Constants::Get().sceneToLoad = LevelKind::Mission;
        Time::timeScale = 0.0f;
        GameObject::Create("StartGame")->AddComponent<StartGame>();
        Frames(1);
        EXPECT_EQ(Constants::Get().sceneToLoad, LevelKind::Menus);
        EXPECT_EQ(Time::timeScale, 1.0f);
        // Both menus are checked in both rows, so opening the two together would fail as well as
        // opening the wrong one.
        EXPECT_EQ(GameObject::FindWithTag(names::kModeMenu) != nullptr, firstTime);
        EXPECT_EQ(GameObject::FindWithTag(names::kMainMenu) != nullptr, !firstTime);
    }
}

TEST_F(ModeMenuTest, BackToTheMainMenuReplacesTheModeMenu)
{
    LevelSelectionListener* menu = Open();
    // A handle reads as null once its object is destroyed, whereas the raw menu pointer could not
    // be tested after the switch.
    const Handle<GameObject> first(&menu->gameObject());
    menu->BacktoMainMenu();
    Frames(1);
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag(names::kModeMenu).empty());
    EXPECT_NE(GameObject::FindWithTag(names::kMainMenu), nullptr);
}

TEST_F(ModeMenuTest, TheChooserComesInOverAStoppedGameAndAgainEachTimeItIsShown)
{
    Time::timeScale = 0.0f; // the menus open over a stopped game too
    LevelSelectionListener* menu = Open();
    // The clock is stopped, so the entrance can finish only if it runs on real time.
    UiAnimation* entrance = menu->GetComponent<UiAnimation>();
    ASSERT_NE(entrance, nullptr);
    auto* chooser = menu->modeSelectionPanel->GetComponent<RectTransform>();
    Image* face = chooser->transform().Find("SelectMode(2)")->gameObject().GetComponent<Image>();
    EXPECT_TRUE(entrance->playing());
    EXPECT_LT(face->color.a, 0.2f);
    ClickAt(Centre(face)); // a click in the entrance's first frames lands
    EXPECT_EQ(Constants::Get().selectedMode, 2);

    // 15 frames are enough for the entrance to end. The centre and alpha read afterwards are the
    // resting values that the second entrance has to return to.
    Frames(FramesIn(0.25f));
    EXPECT_FALSE(entrance->playing());
    EXPECT_EQ(chooser->anchoredPosition(), Vector2(0.0f)) << "in its authored place";
    const Vector2 centre = Centre(face);
    const float alpha = face->color.a;
    EXPECT_GT(alpha, 0.5f);

    // Back from the chapters, the chooser comes in again and ends where it did, no fainter.
    menu->SelectMode(1);
    menu->InitializeMode();
    menu->BacktoModeSelectionfromChapter();
    EXPECT_TRUE(entrance->playing());
    EXPECT_LT(face->color.a, alpha);
    Frames(FramesIn(0.25f));
    EXPECT_EQ(Centre(face), centre);
    // An entrance that took its target from a half-faded button would end fainter each time; equal
    // alphas rule that out.
    EXPECT_FLOAT_EQ(face->color.a, alpha);
    // The time scale is global, so it is put back to normal speed before the case ends.
    Time::timeScale = 1.0f;
}

} // namespace
} // namespace mordane

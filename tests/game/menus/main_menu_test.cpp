#include "content/templates/level_menus.h"
#include "content/templates/main_menu.h"
#include "content/templates/menu_panels.h"
#include "content/templates/mode_menu.h"
#include "content/templates/settings_menu.h"
#include "game/menus/level_selection_listener.h"
#include "game/menus/main_menu_listener.h"
#include "game/menus/other_options_listner.h"
#include "game/menus/start_game.h"
#include "game/state/audio_manager.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/clip_names.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_query.h"
#include "kits/platform/app_store.h"
#include "kits/platform/clipboard.h"
#include "kits/platform/link_opener.h"
#include "kits/platform/text_share.h"

#include "tests/support/scene_test.h"

#include "game/ads/zv_ads_controller.h"
#include "kits/ads/ad_panel.h"
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace mordane
{
namespace
{

constexpr float kStep = 1.0f / 60.0f;
// Rounds instead of truncating, because a float quotient just under a whole number would lose a
// frame: 0.3 s must give 18 frames, not 17. The counts only mean seconds while Frames steps a
// sixtieth of a second at a time.
int FramesIn(float seconds)
{
    return static_cast<int>(std::lround(seconds / kStep));
}

const std::string kOwnLink = "https://store.mordane.example/store/apps/details?id=net.mordane.game";

// The menu scene with a profile of its own, the sound service, and the front-end's panels
// registered as the game registers them (the weapon shop only where a case adds it).
class MainMenuTest : public test::SceneTest
{
  protected:
    // Templates and scenes are registered before the first load, since the cases fetch the panels
    // by name. The audio log is cleared last, so a sound logged while the scene starts cannot
    // satisfy a later check.
    void SetUp() override
    {
        // The desktop's stand-ins outlive a game; each case starts them clean.
        AppStore::ResetToDefaults();
        LinkOpener::ClearOpened();
        Clipboard::Clear();
        TextShare::ClearLast();
        RegisterLevelMenuTemplates();
        RegisterSettingsMenuTemplate();
        RegisterMainMenuTemplate();
        RegisterMenuPanelTemplates();
        // One weapon name and one picture are enough here: these cases look at whether the mode
        // menu is present, not at its loadout.
        Resources::Register(names::kModeSelectionMenu,
                            [] { return BuildModeMenu({"Pistol"}, {"weapon_pistol"}); });
        SceneManager::Register(0, names::kMainMenuScene, [] { Sounds(); });
        SceneManager::Register(1, names::kChaptersScene, [] { Sounds(); });
        SceneManager::LoadScene(0);
        Frames(1);
        Audio::ClearLog();
    }
    // Both registered scenes hold just this sound service with three clips. Loading one therefore
    // gives a scene without a menu, and each case opens the panel it needs.
    static void Sounds()
    {
        auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        for (const char* name : {clips::kButtonClick, clips::kBack, clips::kMainMenu})
        {
            Sound s;
            s.name = name;
            s.clip = AudioClips::Get(name);
            audio->sounds.push_back(s);
        }
    }
    // Gives the new menu one frame before handing back its listener. The result is null if nothing
    // could be instantiated, and the caller has to check that before using it.
    MainMenuListener* Open()
    {
        GameObject* root = Instantiate(Resources::Load(names::kMainMenuPanel));
        Frames(1);
        return root != nullptr ? root->GetComponent<MainMenuListener>() : nullptr;
    }
    // Presses a button through the pointer, as the player would, and lets the frame end.
    void Click(const std::string& button)
    {
        // A failed ASSERT returns from this helper only: the frame is skipped, but the calling
        // test carries on with its next line. The message names the button and what covered it.
        const ClickResult r = UiQuery::Click(button);
        ASSERT_TRUE(r.clicked) << button << ": " << r.error << r.coveredBy;
        Frames(1);
    }
    // Returns a number rather than found or not found, so a panel opened twice fails a check for 1
    // just as a missing one does.
    static std::size_t Count(const char* tag) { return GameObject::FindGameObjectsWithTag(tag).size(); }
    // False also when there is no menu or no notice object at all, so a false result does not by
    // itself prove that a menu is open.
    static bool NoticeShown()
    {
        GameObject* menu = GameObject::FindWithTag(names::kMainMenu);
        Transform* notice = menu != nullptr ? menu->transform().Find("PrivacyNotice") : nullptr;
        return notice != nullptr && notice->gameObject().activeInHierarchy();
    }
    static int LogLines(const std::string& text)
    {
        int n = 0;
        for (const std::string& line : Log::Recent())
        {
            n += line.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

TEST_F(MainMenuTest, ANewPlayerGetsTheStartingCashAndThePrivacyNoticeOnce)
{
    struct Case
    {
        const char* what;
        int storedCash; // -1: never written
        bool noticeSeen;
        int cash;
    };
    // An empty purse and a missing one must stay apart: a stored 0 remains 0, while a key never
    // written becomes 3000.
    const Case cases[] = {{"first launch", -1, false, 3000},
                          {"returning player", 1200, true, 1200},
                          {"a player who spent everything", 0, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewProfile();
        if (c.storedCash >= 0)
        {
            PlayerPrefs::SetInt(prefkeys::kTotalCash, c.storedCash);
        }
        if (c.noticeSeen)
        {
            PlayerPrefs::SetString(prefkeys::kPrivacyCheck, "true");
        }
        // Each row logs its own cash line, so the log is emptied to keep an earlier row's line
        // from passing this one.
        Log::ClearRecent();
        MainMenuListener* menu = Open();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(MainMenuListener::Instance(), menu);
        // The fallback of -1 matches no expected amount, so the row passes only if the starting
        // cash was really written to the profile and not merely shown.
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kTotalCash, -1), c.cash);
        EXPECT_EQ(menu->totalCash->text, std::to_string(c.cash));
        EXPECT_TRUE(Log::RecentContains("current cash " + std::to_string(c.cash)));
        EXPECT_EQ(NoticeShown(), !c.noticeSeen);
        // The flag is already set once the menu has opened, even on a first launch where nobody
        // has pressed Close yet.
        EXPECT_EQ(PlayerPrefs::GetString(prefkeys::kPrivacyCheck, "absent"), "true");
        Destroy(&menu->gameObject());
        Frames(1);
    }

    // The notice closes with its button, and a main menu made again keeps it hidden.
    NewProfile();
    Open();
    ASSERT_TRUE(NoticeShown());
    Click("Close");
    EXPECT_FALSE(NoticeShown());
    // No new profile is made between the two menus, so the second one stays quiet because of the
    // stored flag and not because of the button press.
    Destroy(GameObject::FindWithTag(names::kMainMenu));
    Frames(1);
    Open();
    EXPECT_FALSE(NoticeShown());
}

TEST_F(MainMenuTest, TheCashLabelFollowsTheProfileWhenAskedTo)
{
    MainMenuListener* menu = Open();
    // The amount changes behind the open menu. Since 5200 is stored only after Open, both the
    // label and the log line with that number must come from UpdateCashStatus.
    PlayerPrefs::SetInt(prefkeys::kTotalCash, 5200);
    MainMenuListener::Instance()->UpdateCashStatus();
    EXPECT_EQ(menu->totalCash->text, "5200");
    EXPECT_TRUE(Log::RecentContains("current cash 5200"));
}

TEST_F(MainMenuTest, TheBootAndTheModeMenusBackOpenTheMainMenu)
{
    // The order matters: the loop has to end on the true row, which leaves a mode menu open for
    // the BacktoMainMenu call below it.
    for (const bool firstTime : {false, true})
    {
        SCOPED_TRACE(firstTime ? "back from a level started with next" : "a plain boot");
        SceneManager::LoadScene(0);
        Frames(1);
        Constants::Get().firstTime = firstTime;
        GameObject::Create("StartGame")->AddComponent<StartGame>();
        Frames(1);
        EXPECT_EQ(Count(names::kMainMenu), firstTime ? 0u : 1u);
        EXPECT_EQ(Count(names::kModeMenu), firstTime ? 1u : 0u);
    }
    LevelSelectionListener::Instance()->BacktoMainMenu();
    Frames(1);
    EXPECT_EQ(Count(names::kModeMenu), 0u);
    EXPECT_EQ(Count(names::kMainMenu), 1u);
}

TEST_F(MainMenuTest, PlayAndWeaponsOpenTheShop)
{
    // A bare panel with the right tag stands for the shop, as the case only counts it. It has to
    // be registered before the click that loads it.
    Resources::Register(names::kInventoryPanel,
                        [] { return UiBuilder::Panel("Inventory", names::kInventoryMenu); });
    for (const char* button : {"Play", "Inventory"})
    {
        SCOPED_TRACE(button);
        // Either button takes the main menu away, so the second one needs a fresh scene and a menu
        // opened again.
        SceneManager::LoadScene(0);
        Frames(1);
        Audio::ClearLog();
        Open();
        Click(button);
        EXPECT_TRUE(Audio::WasPlayed(clips::kButtonClick));
        EXPECT_EQ(Count(names::kMainMenu), 0u);
        EXPECT_EQ(Count(names::kInventoryMenu), 1u);
    }
}

TEST_F(MainMenuTest, TheBackKeyAsksOnceAPressAndEachNoTakesOneQuestionAway)
{
    Open();
    for (int press = 0; press < 2; ++press)
    {
        // One frame per tap lets the two presses count separately, which stacks two questions; the
        // count then falls 2, 1, 0 as each No is clicked.
        Input::TapKey(KeyCode::Escape);
        Frames(1);
    }
    Frames(2); // a held or repeated frame asks nothing more
    EXPECT_EQ(Count("QuitMenu"), 2u);
    Click("No");
    EXPECT_EQ(Count("QuitMenu"), 1u);
    Click("No");
    EXPECT_EQ(Count("QuitMenu"), 0u);
    EXPECT_EQ(Count(names::kMainMenu), 1u);
    EXPECT_FALSE(Application::quitRequested());

    Click("Quit");
    EXPECT_TRUE(Audio::WasPlayed(clips::kButtonClick));
    // Yes raises a request flag that the test can read; the test process itself keeps running.
    Click("Yes");
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MainMenuTest, TheExitQuestionInsideTheMenu)
{
    MainMenuListener* menu = Open();
    // This panel is a child of the menu, separate from the QuitMenu panel, and is switched on by
    // hand. No merely hides it, which is why the same handle can show it again for Yes.
    menu->ExitPanel->SetActive(true);
    Click("No");
    EXPECT_FALSE(menu->ExitPanel->activeSelf());
    EXPECT_FALSE(Application::quitRequested());
    menu->ExitPanel->SetActive(true);
    Click("Yes");
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MainMenuTest, EachPanelOpensOverTheMenuWithAClickAndClosesItself)
{
    struct Case
    {
        const char* open;
        const char* tag;
        const char* close;
        float closeSeconds; // after the close's own frame
    };
    // Three panels are gone by the end of the close click's own frame. Settings gets 0.3 s more,
    // which is 18 further frames, before it is counted.
    const Case cases[] = {{"MoreGames", "MoreGamesPanel", "CloseMoreGames", 0.0f},
                          {"PrivacyPolicy", "PrivacyPolicy", "Accept", 0.0f},
                          {"Quit", "QuitMenu", "No", 0.0f},
                          {"Settings", names::kSettingsMenu, "Close", 0.3f}};
    Open();
    // All rows share one open menu, so each panel must be gone, and the menu still there, before
    // the next row starts.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.open);
        Audio::ClearLog();
        Click(c.open);
        EXPECT_TRUE(Audio::WasPlayed(clips::kButtonClick));
        EXPECT_EQ(Count(c.tag), 1u);
        Click(c.close);
        Frames(FramesIn(c.closeSeconds));
        EXPECT_EQ(Count(c.tag), 0u);
        EXPECT_EQ(Count(names::kMainMenu), 1u);
    }
}

TEST_F(MainMenuTest, StoreButtonsOpenTheirStorePages)
{
    struct Case
    {
        std::vector<const char*> clicks;
        std::string link;
        bool sound;
    };
    const Case cases[] = {
        {{"RateUs"}, kOwnLink, true},
        {{"MoreGames", "OpenGame(1)"},
         "https://store.mordane.example/store/apps/details?id=net.mordane.desertraid",
         true},
        {{"MoreGames", "OpenGame(2)"},
         "https://store.mordane.example/store/apps/details?id=net.mordane.nightsniper",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.link);
        SceneManager::LoadScene(0);
        Frames(1);
        Open();
        LinkOpener::ClearOpened();
        for (const char* button : c.clicks)
        {
            // Cleared before every click, so the sound check after the loop speaks for the last
            // click in the row, such as OpenGame(1) and not the MoreGames press before it.
            Audio::ClearLog();
            Click(button);
        }
        EXPECT_EQ(Audio::WasPlayed(clips::kButtonClick), c.sound);
        // Comparing the whole list also catches a link opened twice or an extra one.
        EXPECT_EQ(LinkOpener::Opened(), std::vector<std::string>{c.link});
    }
}

TEST_F(MainMenuTest, ShareHandsOverTheStoreLinkAtTheEndOfTheFrame)
{
    Open();
    // Goes to UiQuery directly because the Click helper would run a frame, and the moment before
    // that frame ends is what the next line checks.
    ASSERT_TRUE(UiQuery::Click("OnAndroidTextSharingClick").clicked);
    EXPECT_FALSE(TextShare::Last().has_value()); // not before the frame has ended
    Frames(1);
    ASSERT_TRUE(TextShare::Last().has_value());
    const ShareRequest& shared = *TextShare::Last();
    EXPECT_EQ(shared.action, "ACTION_SEND");
    EXPECT_EQ(shared.type, "text/plain");
    EXPECT_EQ(shared.subject, "Mordane");
    EXPECT_EQ(shared.text, kOwnLink);
    EXPECT_EQ(shared.chooserTitle, "Share Via");
    EXPECT_EQ(Clipboard::Text(), kOwnLink);
    Frames(1);
    EXPECT_TRUE(UiQuery::TextShown("Share Via"));
}

TEST_F(MainMenuTest, AdButtonsGoStraightToTheAdsController)
{
    zv_AdsController::Instance(); // as the menu scene's start-up makes it
    Open();
    Seconds(2.0f); // the networks' first ads load
    // Every ad is closed and given time to be replaced before the next button, so one row's ad
    // cannot be mistaken for another's.
    for (const char* button : {"VireoAd", "Interstitial", "QuilloReward", "VireoRewardAd"})
    {
        SCOPED_TRACE(button);
        Audio::ClearLog();
        Click(button);
        Frames(2); // the network opens its ad on the frame loop
        AdPanel* ad = AdPanel::Shown();
        ASSERT_NE(ad, nullptr) << "an ad is on screen";
        // These buttons are expected to be silent, unlike the menu's panel and store buttons.
        EXPECT_FALSE(Audio::WasPlayed(clips::kButtonClick));
        ad->CloseAd();
        Frames(2);
        EXPECT_EQ(AdPanel::Shown(), nullptr);
        Seconds(2.0f); // the next of its kind loads
    }
}

// The level's more-options panel, opened by the HUD with the game paused.
TEST_F(MainMenuTest, OtherOptionsMessagesWaitInRealTimeAndTheCloseResumesTheGame)
{
    SceneManager::LoadScene(1);
    Frames(1);
    // With the clock stopped, a wait counted in scaled time would never finish, and the message
    // would still be up at the later checks.
    Time::timeScale = 0.0f;
    GameObject* panel = Instantiate(Resources::Load(names::kOtherOptionsMenu));
    Frames(1);
    auto* options = panel->GetComponent<OtherOptionsListner>();
    const auto shown = [&] { return options->dialogPanel->activeSelf(); };

    Click("NoAds");
    EXPECT_TRUE(UiQuery::TextShown(OtherOptionsListner::kNoAdMessage));
    // Click has already run one frame, so this check falls two frames before the full wait, and
    // the three frames after it end one frame past it.
    Frames(FramesIn(OtherOptionsListner::kDialogueSeconds) - 3);
    EXPECT_TRUE(shown());
    Frames(3);
    EXPECT_FALSE(shown());

    // A second message mid-way gets its own full wait.
    Click("NoAds");
    Frames(FramesIn(2.0f));
    options->ShowDialogue("Shared");
    // By now the first message is about 4 s old and the second 2 s. Had the first one's timer kept
    // running, it would have closed the panel already.
    Frames(FramesIn(2.0f));
    EXPECT_TRUE(UiQuery::TextShown("Shared"));
    Frames(FramesIn(0.6f));
    EXPECT_FALSE(shown());

    // Its share and rate buttons work while paused, the rate one without a sound.
    Click("OnAndroidTextSharingClick");
    ASSERT_TRUE(TextShare::Last().has_value());
    EXPECT_EQ(TextShare::Last()->text, kOwnLink);
    Click("CloseShare"); // the share box is modal: it goes before the panel under it is used again
    // Cleared after the share box is closed, so the silence checked below belongs to RateUs alone.
    Audio::ClearLog();
    Click("RateUs");
    EXPECT_EQ(LinkOpener::Opened(), std::vector<std::string>{kOwnLink});
    EXPECT_FALSE(Audio::WasPlayed(clips::kButtonClick));

    Click("CloseOtherOptions");
    EXPECT_TRUE(Audio::WasPlayed(clips::kBack));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Count(names::kOtherOptionsPanel), 0u);
}

} // namespace
} // namespace mordane

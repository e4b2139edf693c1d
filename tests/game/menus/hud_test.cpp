/*
 * Runs the HUD in a small real game, one simulated frame at a time, and checks it against stored
 * counts, the player's vitals and the level controllers. A test builds a level, runs one frame so
 * that components start, then calls a HUD method or changes the player and counts frames up to the
 * expected change. Timed steps are checked one frame before they are due and again on the due
 * frame. Stored counts, the level kind and the time scale are global, so they are set for each
 * case rather than taken over from the one before.
 */
#include "content/templates/hud_template.h"
#include "content/templates/level_menus.h"
#include "content/templates/player_template.h"
#include "content/templates/template_parts.h"
#include "game/menus/hud_menu_listener.h"
#include "game/menus/image_health_script.h"
#include "game/mission/game_manager.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"
#include "game/survival/game_manager_survival.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/player_vitals.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/weapon_unit.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace mordane
{
namespace
{

constexpr float kStep = 1.0f / 60.0f;

// Frames at 60 Hz in `seconds` of game time at scale 1.
int FramesIn(float seconds)
{
    // Rounds to the nearest frame instead of cutting off, so a product a hair under a whole number
    // does not lose a frame. 1.25 s gives 75 frames and 2 s gives 120.
    return static_cast<int>(std::lround(seconds * 60.0f));
}

// Where a sequence runs when someone other than the HUD starts it (the wave controller).
class SequenceHost final : public Component
{
};

// Depth-first search by exact name that starts with `root` itself and returns the first match, or
// null. It does not look at the active state, so hidden buttons and panels are found too; most
// tests here ask about parts that are switched off.
GameObject* FindIn(GameObject& root, const std::string& name)
{
    if (root.name == name)
    {
        return &root;
    }
    for (Transform* child : root.transform().children())
    {
        if (GameObject* found = FindIn(child->gameObject(), name))
        {
            return found;
        }
    }
    return nullptr;
}

// One level's worth of HUD: a profile, the HUD template and a bare player with its vitals.
struct HudLevel : test::TestGame
{
    // `armedPlayer`: the whole player template with its weapon rack instead of bare vitals.
    explicit HudLevel(int grenades = 0, int medikits = 0, bool armedPlayer = false)
    {
        // The counts are stored before the HUD is built, so its first read already sees the
        // numbers of this case.
        PlayerPrefs::SetInt(prefkeys::kTotalGranades, grenades);
        PlayerPrefs::SetInt(prefkeys::kTotalMedikits, medikits);
        // Lives until the constructor ends, so the player and the HUD are both built inside one
        // scope, before any frame runs.
        template_parts::BuildScope scope;
        GameObject* p = armedPlayer ? BuildPlayer(DefaultPlayerWeapons()) : GameObject::Create("Player");
        p->tag = tags::kPlayer;
        // The full player template must already carry vitals, while the bare object gets them
        // here. Either way `vitals` is the component on the object tagged as the player.
        vitals = armedPlayer ? p->GetComponent<PlayerVitals>() : p->AddComponent<PlayerVitals>();
        root = BuildHudMenu();
        hud = root->GetComponent<HudMenuListener>();
    }
    // Searches below the HUD's root alone, so an object of the same name elsewhere in the level
    // cannot be picked up by mistake.
    GameObject& Part(const std::string& name) const
    {
        GameObject* o = FindIn(*root, name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    // Plain pointers to objects that live in the running game. Once a test destroys `root`,
    // neither it nor `hud` nor Part() may be used again.
    PlayerVitals* vitals = nullptr;
    GameObject* root = nullptr;
    HudMenuListener* hud = nullptr;
};

class HudTest : public test::SceneTest
{
  protected:
    // The pause and failed screens opened by these tests come from templates, which have to be
    // registered before a level asks for them.
    void SetUp() override { RegisterLevelMenuTemplates(); }

    // A mission controller tagged "GameManager" with its loading cover, in a story level.
    static GameManager* MakeMissionController()
    {
        // The level kind is global and picks the story side. It is set before the first frame, as
        // is the controller's cover, so both are in place when components start.
        Constants::Get().sceneToLoad = LevelKind::Mission;
        template_parts::BuildScope scope;
        GameObject* o = GameObject::Create("GameManager");
        o->tag = names::kGameManager;
        auto* manager = o->AddComponent<GameManager>();
        GameObject* cover = GameObject::Create("LoadingPanel");
        // Starts hidden, so a cover that is active later must have been switched on by the pause.
        cover->SetActive(false);
        manager->loadingPanel = cover;
        return manager;
    }
};

// A count above zero shows the use button with its number. Zero or less shows the buy button and
// leaves the number's text alone: a stored -2 gives buy shown, use hidden and the text still
// "old".
TEST_F(HudTest, ButtonsShowUseOrBuyByTheStoredCount)
{
    struct Case
    {
        int stored;
        bool useShown;
        const char* counter; // "old": left as it was
    };
    const Case cases[] = {{0, false, "old"}, {-2, false, "old"}, {1, true, "1"}, {3, true, "3"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("count " + std::to_string(c.stored));
        HudLevel level(c.stored, c.stored);
        // The marker text goes in before the first frame, where the HUD sets its buttons, so an
        // untouched text can be told from a rewritten one.
        level.hud->granadesLeftText->text = "old";
        level.hud->medikitsLeftText->text = "old";
        level.Frames(1);
        // Grenades and medikits follow the same rule, so both are checked through one table of use
        // button, buy button and number.
        const struct
        {
            const char* use;
            const char* buy;
            Text* counter;
        } sides[] = {{"ThrowGrenade", "ShowGranadesMenu", level.hud->granadesLeftText.Get()},
                     {"ConsumeAndUpdateMedikitStatus", "ShowMedikitMenu", level.hud->medikitsLeftText.Get()}};
        for (const auto& side : sides)
        {
            SCOPED_TRACE(side.use);
            EXPECT_EQ(level.Part(side.use).activeSelf(), c.useShown);
            EXPECT_EQ(level.Part(side.buy).activeSelf(), !c.useShown);
            EXPECT_EQ(side.counter->text, c.counter);
        }
    }
}

// Each refresh method rereads its own stored count and leaves the other item's buttons as they
// were.
TEST_F(HudTest, ABuyInTheShopSwitchesToTheUseButtonWithTheNewCount)
{
    HudLevel level(0, 0);
    level.Frames(1);
    ASSERT_FALSE(level.Part("ThrowGrenade").activeSelf());

    // The test plays the shop by storing the count itself. The text must then read 3, so the HUD
    // method shows the stored number and adds nothing to it.
    PlayerPrefs::SetInt(prefkeys::kTotalGranades, 3);
    level.hud->BuyAndUpdateGranadesStatus();
    EXPECT_TRUE(level.Part("ThrowGrenade").activeSelf());
    EXPECT_FALSE(level.Part("ShowGranadesMenu").activeSelf());
    EXPECT_EQ(level.hud->granadesLeftText->text, "3");
    EXPECT_FALSE(level.Part("ConsumeAndUpdateMedikitStatus").activeSelf()) << "medikits were not refreshed";

    PlayerPrefs::SetInt(prefkeys::kTotalMedikits, 3);
    level.hud->BuyAndUpdateMedikitStatus();
    EXPECT_TRUE(level.Part("ConsumeAndUpdateMedikitStatus").activeSelf());
    EXPECT_EQ(level.hud->medikitsLeftText->text, "3");
}

// Spending needs a count above zero. 2 becomes 1 and keeps the use button, 1 becomes 0 and changes
// to the buy button, and -1 stays -1: it is neither lowered further nor raised to zero.
TEST_F(HudTest, AThrowSpendsOneGrenadeAndNeverGoesBelowZero)
{
    struct Case
    {
        int before;
        int after;
        bool useShown;
    };
    for (const Case& c : {Case{2, 1, true}, Case{1, 0, false}, Case{0, 0, false}, Case{-1, -1, false}})
    {
        SCOPED_TRACE("before " + std::to_string(c.before));
        HudLevel level(c.before, 0);
        level.Frames(1);
        level.hud->ConsumeAndUpdateGranadesStatus();
        // The fallback of 99 matches no case, so a missing key cannot pass for a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kTotalGranades, 99), c.after);
        EXPECT_EQ(level.Part("ThrowGrenade").activeSelf(), c.useShown);
    }
}

// The count drops in the call itself, while the healing waits 75 frames. 40 hit points become 70
// on that frame, and the green light for the player, the "HealEffect" part, then stays on for 60
// frames.
TEST_F(HudTest, AMedikitIsSpentAtOnceAndHealsThirtyAfterAQuarterPastOneSecond)
{
    HudLevel level(0, 1);
    level.Frames(1);
    // Lowered after the first frame on purpose: the bar takes the hit points it starts with as
    // full, so 40 set earlier would count as a full bar.
    level.vitals->hitPoints = 40.0f;
    GameObject& flash = level.Part("HealEffect");

    level.hud->ConsumeAndUpdateMedikitStatus();
    EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kTotalMedikits, 99), 0);
    EXPECT_TRUE(level.Part("ShowMedikitMenu").activeSelf())
        << "the last medikit shows the buy button at once";
    EXPECT_FALSE(level.Part("ConsumeAndUpdateMedikitStatus").activeSelf());

    // 74 frames must change nothing; the single frame after them brings the heal and the flash
    // together.
    level.Frames(FramesIn(1.25f) - 1);
    EXPECT_FLOAT_EQ(level.vitals->hitPoints, 40.0f);
    EXPECT_FALSE(flash.activeSelf());
    level.Frames(1);
    EXPECT_FLOAT_EQ(level.vitals->hitPoints, 70.0f);
    EXPECT_TRUE(flash.activeSelf());
    EXPECT_FLOAT_EQ(level.hud->healthBar->healthScriptRef, 70.0f) << "the heal reaches the bar";

    // One second is counted from the frame of the heal, not from the button press.
    level.Frames(FramesIn(1.0f) - 1);
    EXPECT_TRUE(flash.activeSelf());
    level.Frames(1);
    EXPECT_FALSE(flash.activeSelf());
}

// Full health does not refuse a medikit: the count goes from 2 to 1 and the hit points stay at the
// maximum. With none stored, 10 hit points stay 10, the count stays 0 and no flash is left
// showing.
TEST_F(HudTest, AMedikitAtFullHealthIsSpentAndNoneStoredDoesNothing)
{
    {
        HudLevel level(0, 2);
        level.Frames(1);
        level.hud->ConsumeAndUpdateMedikitStatus();
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kTotalMedikits, 99), 1);
        EXPECT_EQ(level.hud->medikitsLeftText->text, "1");
        // 180 frames outlast the 75 of the delay and the 60 of the flash, so a late heal above the
        // maximum would be seen.
        level.Frames(FramesIn(3.0f));
        EXPECT_FLOAT_EQ(level.vitals->hitPoints, level.vitals->maximumHitPoints);
    }
    {
        HudLevel level(0, 0);
        level.Frames(1);
        level.vitals->hitPoints = 10.0f;
        level.hud->ConsumeAndUpdateMedikitStatus();
        level.Frames(FramesIn(3.0f));
        EXPECT_FLOAT_EQ(level.vitals->hitPoints, 10.0f);
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kTotalMedikits, 99), 0);
        EXPECT_FALSE(level.Part("HealEffect").activeSelf());
    }
}

// Pressing pause: the cover for 1.5 s with the level running, then the HUD hides, the pause
// screen opens and game time stops.
void ExpectPauseTimeline(HudLevel& level, GameObject& cover)
{
    Time::timeScale = 0.0f; // as a closed shop may have left it
    // The first press has to set the time scale back to 1, because the level is expected to run
    // while the cover is up.
    level.hud->PauseGame();
    level.hud->PauseGame(); // a second press while the cover is up opens nothing more
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(cover.activeSelf());

    // At 60 Hz the 89 frames below add about 1.48 s, so the limit of 1.4 leaves room for rounding
    // yet fails if time stood still.
    const float before = Time::time;
    level.Frames(FramesIn(HudMenuListener::kPauseCoverSeconds) - 1);
    EXPECT_GT(Time::time - before, 1.4f) << "the level runs under the cover";
    EXPECT_TRUE(cover.activeSelf());
    EXPECT_TRUE(level.root->activeSelf());
    EXPECT_EQ(GameObject::FindWithTag(names::kPausedMenu), nullptr);

    level.Frames(1);
    EXPECT_FALSE(cover.activeSelf());
    EXPECT_FALSE(level.root->activeSelf());
    // Counting the tagged screens, instead of just finding one, is what catches a second screen
    // opened by the second press.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(names::kPausedMenu).size(), 1u);
    EXPECT_EQ(Time::timeScale, 0.0f);

    // Exact equality is right here, since a time scale of zero adds nothing to the clock over the
    // 30 frames.
    const float frozen = Time::time;
    level.Frames(30);
    EXPECT_EQ(Time::time, frozen);
}

// The level kind decides whose loading panel covers the screen. Here it is the story controller's,
// and the frame before the check lets that controller start.
TEST_F(HudTest, PauseInAStoryLevelCoversWithTheMissionControllersPanel)
{
    HudLevel level;
    GameManager* manager = MakeMissionController();
    level.Frames(1);
    ASSERT_EQ(GameManager::Instance(), manager);
    ExpectPauseTimeline(level, *manager->loadingPanel.Get());
}

TEST_F(HudTest, PauseInASurvivalLevelCoversWithTheSurvivalControllersPanel)
{
    HudLevel level;
    Constants::Get().sceneToLoad = LevelKind::Survival;
    GameObject* cover = nullptr;
    {
        // The inner block ends the build scope before the first frame runs, once the controller
        // has its tag and panel.
        template_parts::BuildScope scope;
        GameObject* o = GameObject::Create("GameManagerSurvival");
        o->tag = names::kGameManagerSurvival;
        auto* manager = o->AddComponent<GameManagerSurvival>();
        cover = GameObject::Create("SurvivalLoadingPanel");
        cover->SetActive(false);
        manager->loadingPanel = cover;
    }
    level.Frames(1);
    ASSERT_NE(GameManagerSurvival::Instance(), nullptr);
    ExpectPauseTimeline(level, *cover);
}

// The two seconds are split as 60 frames, a stop of 600 frames at time scale zero, then 59 and 1.
// The panel may close and the callback may run only on that last frame.
TEST_F(HudTest, TheMessageShowsForTwoSecondsOfGameTimeAndStandsStillWhilePaused)
{
    HudLevel level;
    GameObject* hostObj = GameObject::Create("WaveController");
    auto* host = hostObj->AddComponent<SequenceHost>();
    level.Frames(1);
    GameObject& panel = level.Part("DialogPanel");
    int calls = 0;

    // The sequence belongs to the host, not to the HUD, and its first part runs inside
    // StartCoroutine, so the panel is already up on the next line.
    host->StartCoroutine(level.hud->ShowDialogue("Wave 3 Started", [&calls] { ++calls; }));
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(panel.GetComponentInChildren<Text>(true)->text, "Wave 3 Started");

    level.Frames(FramesIn(1.0f));
    Time::timeScale = 0.0f;
    level.Frames(FramesIn(10.0f));
    EXPECT_TRUE(panel.activeSelf()) << "real time passes, game time does not";
    EXPECT_EQ(calls, 0);

    Time::timeScale = 1.0f;
    level.Frames(FramesIn(1.0f) - 1);
    EXPECT_TRUE(panel.activeSelf());
    level.Frames(1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(calls, 1);
}

// The waiting runs on the host, so destroying the HUD must not stop it. The callback still has to
// come, once, because whoever started the message continues from it.
TEST_F(HudTest, AMessageOnAnotherComponentOutlivesTheHud)
{
    HudLevel level;
    GameObject* hostObj = GameObject::Create("WaveController");
    auto* host = hostObj->AddComponent<SequenceHost>();
    level.Frames(1);
    int calls = 0;
    host->StartCoroutine(level.hud->ShowDialogue("Wave 1 Started", [&calls] { ++calls; }));
    Destroy(level.root);
    level.Frames(FramesIn(HudMenuListener::kDialogueSeconds));
    EXPECT_EQ(calls, 1);
}

// Frame 120 closes the message and starts the failure, which hides the HUD on the same frame. The
// failed screen gets another 210 frames to appear.
TEST_F(HudTest, AKilledHostageFailsTheMissionTwoSecondsAfterTheMessage)
{
    HudLevel level;
    MakeMissionController();
    level.Frames(1);
    GameObject& panel = level.Part("DialogPanel");

    level.hud->ShowDialogAndFail();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(panel.GetComponentInChildren<Text>(true)->text, "A Hostage has been Killed");
    level.Frames(FramesIn(2.0f) - 1);
    EXPECT_TRUE(level.root->activeSelf()) << "the failure has not started";
    level.Frames(1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(level.root->activeSelf()) << "the mission controller's failure hides the HUD";
    level.Frames(FramesIn(2.0f + 1.5f));
    EXPECT_NE(GameObject::FindWithTag(names::kFailedMenu), nullptr);
}

// The message is stopped halfway, after 60 of its 120 frames, by hiding the HUD. The failure that
// follows it must not be lost: the message returns with the HUD and the mission then fails.
TEST_F(HudTest, AHostageMessageCutShortByThePauseScreenStillFailsTheMission)
{
    HudLevel level;
    GameManager* manager = MakeMissionController();
    level.Frames(1);
    level.hud->ShowDialogAndFail();
    level.Frames(FramesIn(1.0f));
    manager->HideEveryThing(); // the pause screen opens
    // Game time is not stopped by this test, so five seconds pass while the HUD is hidden, well
    // beyond the second the message had left.
    level.Frames(FramesIn(5.0f));
    manager->ShowEveryThing(); // and is resumed
    EXPECT_TRUE(level.root->activeSelf());
    EXPECT_TRUE(level.Part("DialogPanel").activeSelf()) << "the message shows again";
    // Waits a full two seconds after the resume, enough for a message that starts over.
    level.Frames(FramesIn(2.0f));
    EXPECT_FALSE(level.root->activeSelf()) << "the mission failed after the message";
}

// The fill is the rounded hit points divided by those the bar started with, and not below zero. 80
// less 20 gives 60 / 80 = 0.75; 100 less 60 plus 30 gives 0.7; 100 less 150 is negative and shows
// 0.
TEST_F(HudTest, TheHealthBarShowsTheShareOfTheStartingHitPoints)
{
    struct Case
    {
        float startHitPoints;
        float damage;
        float heal;
        float fill;
    };
    const Case cases[] = {
        {100.0f, 0.0f, 0.0f, 1.0f}, // full at start
        {80.0f, 0.0f, 0.0f, 1.0f},  // full is what the bar started with
        {100.0f, 25.0f, 0.0f, 0.75f}, {80.0f, 20.0f, 0.0f, 0.75f},
        {100.0f, 0.5f, 0.0f, 1.0f},                                 // 99.5 rounds to even: 100
        {100.0f, 1.5f, 0.0f, 0.98f},                                // 98.5 rounds to even: 98
        {100.0f, 60.0f, 30.0f, 0.7f}, {100.0f, 150.0f, 0.0f, 0.0f}, // below zero shows empty
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("start " + std::to_string(c.startHitPoints) + " damage " + std::to_string(c.damage) +
                     " heal " + std::to_string(c.heal));
        HudLevel level;
        // Has to come before the first frame, because the bar takes its full value then.
        level.vitals->hitPoints = c.startHitPoints;
        level.Frames(1);
        Image* bar = level.Part("HealthBar").GetComponent<Image>();
        EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
        // Zero means no call at all, so the first two cases test the starting value alone.
        if (c.damage > 0.0f)
        {
            level.vitals->ApplyDamage(c.damage);
        }
        if (c.heal > 0.0f)
        {
            level.vitals->HealPlayer(c.heal);
        }
        // The bar is read after a further frame, so damage and heal of one case are seen as one
        // result: 40 in between is not checked.
        level.Frames(1);
        EXPECT_NEAR(bar->fillAmount(), c.fill, 1e-6f);
    }
}

// Compares addresses, so the player's four overlay fields must point at the HUD's own parts. The
// flash at the end goes through the player and has to light the HUD's left edge.
TEST_F(HudTest, TheHudsEdgeFlashesReplaceThePlayersOwn)
{
    HudLevel level;
    level.Frames(1);
    EXPECT_EQ(level.vitals->hitOverlayTop.Get(), &level.Part("HitTop"));
    EXPECT_EQ(level.vitals->hitOverlayBottom.Get(), &level.Part("HitBottom"));
    EXPECT_EQ(level.vitals->hitOverlayLeft.Get(), &level.Part("HitLeft"));
    EXPECT_EQ(level.vitals->hitOverlayRight.Get(), &level.Part("HitRight"));
    level.vitals->FlashHitOverlay(HitSide::Left, level.vitals->painColor);
    EXPECT_TRUE(level.Part("HitLeft").activeSelf());
}

// Needs the armed player, since both the readout and the throw go through the weapon rack. The
// stored count of 2 keeps the throw button in use.
TEST_F(HudTest, TheGrenadeButtonThrowsAndTheAmmoReadoutFollowsTheWeaponInHand)
{
    HudLevel level(2, 0, true);
    level.Frames(1);
    WeaponRack* rack = GameObject::Find(fps::kWeaponsName)->GetComponent<WeaponRack>();
    WeaponUnit* inHand = rack->current();
    ASSERT_NE(inHand, nullptr);
    // Two different numbers show which comes first in the text: bullets left, then ammo.
    inHand->bulletsLeft = 7;
    inHand->ammo = 21;
    level.Frames(1);
    EXPECT_EQ(level.hud->ammoText->text, "7 / 21");

    // The rack's grenade slot has its own ammo number. Setting it here keeps the throw from
    // depending on how the stored count reaches the rack.
    rack->weapon(fps::kGrenadeSlot)->ammo = 2;
    // Calls the button's listeners directly, with no pointer input, and the rack must be throwing
    // before another frame runs.
    level.Part("ThrowGrenade").GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(rack->throwing());
}

} // namespace
} // namespace mordane

// The weapon shop as the game builds it, on a short store list, pressed through the pointer.
#include "content/templates/inventory_menu.h"
#include "content/templates/template_parts.h"
#include "content/weapon_list.h"
#include "game/menus/inventory_manager.h"
#include "game/state/audio_manager.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <string>

namespace mordane
{
namespace
{

// Name, price and damage vary from weapon to weapon; the other stats are the same for all, so they
// cannot explain a difference between two weapons.
StoreWeapon Weapon(const char* name, int price, float damage)
{
    StoreWeapon w;
    w.name = name;
    w.price = price;
    w.stats.damage = damage;
    w.stats.fireRate = 2.0f;
    w.stats.bulletsPerClip = 10;
    w.stats.reloadTime = 2.0f;
    w.stats.weaponKind = "pistol";
    return w;
}

class InventoryTest : public test::SceneTest
{
  protected:
    void SetUp() override
    {
        // The prices are chosen against the starting cash: the first weapon is free, and the third
        // costs 4000, exactly what a first opening gives, so it can be bought without touching the
        // profile.
        list.weapons = {Weapon("First", 0, 10.0f), Weapon("Second", 2500, 20.0f),
                        Weapon("Third", 4000, 40.0f)};
        // Back and Play leave the shop for these two panels. Bare ones are enough, since the tests
        // just look for their tags.
        Resources::Register(names::kModeSelectionMenu,
                            [] { return UiBuilder::Panel("Modes", names::kModeMenu); });
        Resources::Register(names::kMainMenuPanel, [] { return UiBuilder::Panel("Main", names::kMainMenu); });
    }

    // The sound service with the shop's three button sounds.
    static void Sounds()
    {
        template_parts::BuildScope scope; // the service makes its voices when it wakes
        auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        for (const char* name : {clips::kButtonClick, clips::kBack, clips::kExtraButton})
        {
            Sound s;
            s.name = name;
            s.clip = AudioClips::Get(name);
            audio->sounds.push_back(s);
        }
    }

    InventoryManager* Open()
    {
        // A test may open the shop more than once, so the sound service is made when there is none
        // yet and reused after that.
        if (AudioManager::Instance() == nullptr)
        {
            Sounds();
        }
        GameObject* root = BuildInventoryMenu(list);
        // Runs one frame before handing the shop out, so a test sees the profile after the opening
        // steps have written to it.
        Step();
        return root->GetComponent<InventoryManager>();
    }
    // Presses through the pointer's path; false when the button could not take the press.
    bool Press(const std::string& name)
    {
        // A click counts if it was delivered, gave no error and met nothing covering the button.
        // The frame runs after a refused press too, so time moves on by one step either way.
        const ClickResult r = UiQuery::Click(name);
        Step();
        return r.clicked && r.error.empty() && r.coveredBy.empty();
    }
    // A frame of whichever game is running (a case may make one of its own).
    static void Step() { Engine::Current().Frame(kStep); }
    // The fallback of -99 tells an absent key from a stored 0 or -1, both of which are real values
    // in this profile.
    static int Pref(std::string_view key, int fallback = -99) { return PlayerPrefs::GetInt(key, fallback); }
    // An empty handle counts as not shown. activeInHierarchy also covers a button hidden through
    // one of its parents.
    static bool Shown(const Handle<Button>& b) { return b && b->gameObject().activeInHierarchy(); }

    WeaponList list;
};

TEST_F(InventoryTest, TheFirstOpeningSetsUpTheProfileAndReopeningKeepsTheOneTimeSteps)
{
    InventoryManager* shop = Open();
    EXPECT_EQ(InventoryManager::Instance(), shop);
    EXPECT_EQ(Pref(prefkeys::kTotalCash), InventoryManager::kFirstRunCash);
    // In a PlayerLock key 1 means owned and 0 means locked: the free weapon is opened here, and
    // buying the second one later turns its 0 into 1.
    EXPECT_EQ(Pref(prefkeys::PlayerLock(0)), 1);
    EXPECT_EQ(Pref(prefkeys::PlayerLock(1)), 0);
    EXPECT_EQ(Pref(prefkeys::PlayerLock(2)), -99) << "the last weapon reads locked through its absent key";
    EXPECT_EQ(Pref(prefkeys::kSelectedPlayer), 0);
    EXPECT_EQ(Pref(prefkeys::kTotalGranades), 1);
    // The two index keys count weapons from 1, with -1 for none, while the per-weapon flags count
    // from 0. Weapon 0 as primary is therefore index 1 here, together with PrimaryWeapon(0) set to
    // 1.
    EXPECT_EQ(Pref(prefkeys::kPrimaryWeaponIndex), 1);
    EXPECT_EQ(Pref(prefkeys::kSecondaryWeaponIndex), -1);
    EXPECT_TRUE(sound().WasPlayed(clips::kExtraButton));
    EXPECT_EQ(shop->PrimaryButton->sprite(), shop->primarySprite);

    // Later: grenades spent, the primary chosen as secondary too; the shop opens again.
    PlayerPrefs::SetInt(prefkeys::kTotalGranades, 0);
    ASSERT_TRUE(Press("SetSecondaryWeapon"));
    EXPECT_EQ(Pref(prefkeys::SecondaryWeapon(0)), 1);
    EXPECT_EQ(Pref(prefkeys::PrimaryWeapon(0)), 1) << "choosing one kind leaves the other's flag";
    Destroy(&shop->gameObject());
    Frames(1);
    // The first opening has already played kExtraButton. Clearing the log means that a later hit
    // could come from the reopening alone.
    sound().ClearLog();
    shop = Open();
    EXPECT_EQ(Pref(prefkeys::kTotalGranades), 0) << "the grenade is given once";
    EXPECT_FALSE(sound().WasPlayed(clips::kExtraButton)) << "the automatic primary happens once";
    // Weapon 1 is flagged both: the primary look wins, and the secondary index is not set again.
    EXPECT_EQ(Pref(prefkeys::kSecondaryWeaponIndex), -1);
    EXPECT_EQ(shop->PrimaryButton->sprite(), shop->primarySprite);
    EXPECT_EQ(shop->SecondaryButton->sprite(), shop->secondaryDefaultSprite);
}

TEST_F(InventoryTest, BrowsingWrapsBothWaysAndThumbnailsPickTheWeapon)
{
    InventoryManager* shop = Open();
    // Inside this test the name hides the fixture's Step function; frames still pass, because
    // Press runs one itself.
    struct Step
    {
        const char* button;
        int shown;
        const char* name;
    };
    // The shop opens on weapon 0, so Previous goes round to 2 and Next from 2 back to 0.
    // "ShowGun(2)" is the name of a thumbnail's button and counts from 0. The last step shows that
    // wrapping also works after a thumbnail pick.
    for (const Step& s : {Step{"Previous", 2, "Third"}, Step{"Next", 0, "First"}, Step{"Next", 1, "Second"},
                          Step{"ShowGun(2)", 2, "Third"}, Step{"Next", 0, "First"}})
    {
        ASSERT_TRUE(Press(s.button)) << s.button;
        EXPECT_EQ(shop->index(), s.shown) << s.button;
        EXPECT_EQ(shop->_NameText->text, s.name);
        for (int i = 0; i < 3; ++i)
        {
            // Checks all three elements, so a weapon left visible from the step before is caught
            // as well.
            EXPECT_EQ(shop->StoreElements[static_cast<std::size_t>(i)]._Element->activeSelf(), i == s.shown);
        }
    }
}

TEST_F(InventoryTest, BuyingTakesExactlyThePriceAndShowsTheWeaponOwnedAtOnce)
{
    struct Case
    {
        int cash;
        bool bought;
        const char* message;
    };
    // The two amounts sit on either side of the limit for a price of 2500: 2499 is refused and
    // kept whole, 2500 is accepted and leaves 0.
    for (const Case& c : {Case{2499, false, "Not Enough Money!"}, Case{2500, true, "Purchased!"}})
    {
        SCOPED_TRACE(c.cash);
        // Each case runs in a game of its own. Open and Press step it because the fixture's Step
        // goes through Engine::Current().
        test::TestGame game;
        PlayerPrefs::SetInt(prefkeys::kTotalCash, 100);
        InventoryManager* shop = Open();
        ASSERT_TRUE(Press("Next"));
        EXPECT_TRUE(shop->isBuying());
        EXPECT_EQ(shop->_PriceText->text, "2500");
        EXPECT_FALSE(shop->PrimaryButton->interactable) << "a locked weapon cannot be chosen";
        EXPECT_FALSE(shop->SecondaryButton->interactable);
        EXPECT_FALSE(Press("SetPrimaryWeapon"));
        // Cash that changed while the shop was open (a grenade sale, a reward) counts, not the
        // shop's copy from when it opened.
        PlayerPrefs::SetInt(prefkeys::kTotalCash, c.cash);
        ASSERT_TRUE(Press("Buy"));
        EXPECT_EQ(Pref(prefkeys::kTotalCash), c.bought ? 0 : c.cash);
        EXPECT_EQ(Pref(prefkeys::PlayerLock(1)), c.bought ? 1 : 0);
        EXPECT_TRUE(UiQuery::TextShown(c.message));
        EXPECT_EQ(shop->isBuying(), !c.bought);
        EXPECT_EQ(shop->_PriceText->text, c.bought ? "" : "2500");
        EXPECT_EQ(Shown(shop->btnBuy), !c.bought);
        EXPECT_EQ(shop->PrimaryButton->interactable, c.bought);
        if (c.bought)
        {
            EXPECT_EQ(shop->TotalCash->text, "0");
            // Choosing the second weapon takes the primary flag from the first, so one weapon at a
            // time holds it, and the index becomes 2 because it counts from 1.
            ASSERT_TRUE(Press("SetPrimaryWeapon"));
            EXPECT_EQ(Pref(prefkeys::PrimaryWeapon(0)), 0);
            EXPECT_EQ(Pref(prefkeys::PrimaryWeapon(1)), 1);
            EXPECT_EQ(Pref(prefkeys::kPrimaryWeaponIndex), 2);
        }
    }
}

TEST_F(InventoryTest, BarsMessagesAndTheHighlightHoldStillWhileGameTimeStops)
{
    InventoryManager* shop = Open();
    ASSERT_TRUE(Press("ShowGun(2)"));
    ASSERT_TRUE(Press("Buy")); // 4000 on the first opening: exactly enough
    // The bar takes one second of game time to fill, so half a second shows about half the damage
    // value. The tolerance covers the frames that the two presses used.
    Seconds(0.5f);
    const float half = shop->damageBar->fillAmount();
    EXPECT_NEAR(half, shop->StoreElements[2].Damage * 0.5f, 0.05f);
    Time::timeScale = 0.0f; // a consumable shop over this one
    // Five seconds is longer than both the fill and the three seconds a message stays, so anything
    // running on real time would have finished by now.
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(shop->damageBar->fillAmount(), half);
    EXPECT_TRUE(UiQuery::TextShown("Purchased!")) << "the message waits too";
    Time::timeScale = 1.0f;
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(shop->damageBar->fillAmount(), shop->StoreElements[2].Damage);
    // The message has now had 0.5 + 0.6 + 2.0 = 3.1 seconds of game time, just past its three.
    Seconds(2.0f);
    EXPECT_FALSE(UiQuery::TextShown("Purchased!"));
}

TEST_F(InventoryTest, ANewMessageReplacesTheOldAndHidesThreeSecondsAfterIt)
{
    InventoryManager* shop = Open();
    PlayerPrefs::SetInt(prefkeys::kTotalCash, 0);
    ASSERT_TRUE(Press("Next"));
    ASSERT_TRUE(Press("Buy"));
    Seconds(2.0f);
    shop->AddCashWatchVideo();
    EXPECT_TRUE(UiQuery::TextShown("Watch to Get Cash"));
    // Four seconds after the first message but two after the second: a wait left over from the
    // first would have hidden the panel by now. The 1.1 seconds that follow bring the second to
    // 3.1.
    Seconds(2.0f);
    EXPECT_TRUE(UiQuery::TextShown("Watch to Get Cash")) << "the first message's wait no longer counts";
    Seconds(1.1f);
    EXPECT_FALSE(shop->_DialoguePanel->activeSelf());
}

TEST_F(InventoryTest, CashRoundsHalvesToEvenAndTheRewardCutsFractionsOff)
{
    InventoryManager* shop = Open();
    struct Case
    {
        float price;
        int cashAfter;
    };
    // Halves go to the even neighbour: 3999.5 to 4000, 3998.5 to 3998, 3997.5 to 3998.
    for (const Case& c : {Case{0.5f, 4000}, Case{1.5f, 3998}, Case{2.5f, 3998}})
    {
        SCOPED_TRACE(c.price);
        // Cash and lock are put back for each case, since the case before has bought this weapon.
        PlayerPrefs::SetInt(prefkeys::kTotalCash, 4000);
        PlayerPrefs::SetInt(prefkeys::PlayerLock(1), 0);
        shop->StoreElements[1]._Price = c.price;
        // Going to another weapon and back makes the shop show weapon 1 afresh, with the price and
        // lock just written.
        shop->ShowGun(0);
        shop->ShowGun(1);
        shop->Buy();
        EXPECT_EQ(Pref(prefkeys::kTotalCash), c.cashAfter);
    }
    // The reward of 100 must be added to the stored 250. Adding it to the amount left from the
    // last purchase would give 4098 instead of 350.
    PlayerPrefs::SetInt(prefkeys::kTotalCash, 250);
    shop->RewardForWatchVideo();
    EXPECT_EQ(Pref(prefkeys::kTotalCash), 350);
    EXPECT_EQ(shop->TotalCash->text, "350");
}

TEST_F(InventoryTest, BackWaitsAThirdOfASecondAndPlayLeavesAtOnce)
{
    Open();
    ASSERT_TRUE(Press("BackToMenu"));
    EXPECT_TRUE(sound().WasPlayed(clips::kBack));
    // The two waits end at about 0.25 and 0.35 seconds, on either side of the third of a second
    // that the shop waits.
    Seconds(0.25f);
    EXPECT_NE(GameObject::FindWithTag(names::kInventoryMenu), nullptr);
    Seconds(0.1f);
    EXPECT_EQ(GameObject::FindWithTag(names::kInventoryMenu), nullptr);
    EXPECT_NE(GameObject::FindWithTag(names::kMainMenu), nullptr);
    EXPECT_EQ(GameObject::Find("WeaponPreview"), nullptr) << "the preview goes with the shop";

    Open();
    ASSERT_TRUE(Press("Play"));
    EXPECT_EQ(GameObject::FindWithTag(names::kInventoryMenu), nullptr);
    EXPECT_NE(GameObject::FindWithTag(names::kModeMenu), nullptr);
}

} // namespace
} // namespace mordane

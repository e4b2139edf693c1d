// The grenade and medikit shops, built from their templates and pressed through their buttons by
// name, as the player (and the console) would.
#include "content/templates/hud_template.h"
#include "content/templates/level_menus.h"
#include "content/templates/player_template.h"
#include "content/templates/shop_panels.h"
#include "content/templates/template_parts.h"
#include "game/menus/game_paused_menu_listener.h"
#include "game/menus/granade_menu_listener.h"
#include "game/menus/hud_menu_listener.h"
#include "game/menus/medikit_menu_listener.h"
#include "game/menus/weapon_shop_link.h"
#include "game/state/audio_manager.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/clip_names.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/weapon_unit.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

namespace mordane
{
namespace
{

constexpr float kStep = 1.0f / 60.0f;
// Rounded, not cut: a float division can land just under a whole number, and 1.5 seconds must give
// 90 frames, not 89. The counts hold while a frame of world.Frames lasts kStep.
int FramesIn(float seconds)
{
    return static_cast<int>(std::lround(seconds / kStep));
}

// One pack on sale: count items for price. The price also picks the button, since BuyButton puts
// it in the name.
struct Pack
{
    int price;
    int count;
};

// Where the two shops differ: their names and their prices.
struct Shop
{
    const char* what;
    const char* panel;
    const char* tag;
    const char* buy;
    const char* close;
    std::string_view countKey;
    Pack packs[3];
    // Pressed on the HUD and on the pause screen to open this shop.
    const char* hudOpen;
    const char* pauseOpen;
    // Pointers to members let one test body reach the right field for either shop, as in
    // hud.*shop.hudUse; the object itself comes from the round that is running.
    Handle<GameObject> HudMenuListener::*hudUse;
    Handle<GameObject> HudMenuListener::*hudBuy;
    Handle<Text> HudMenuListener::*hudCounter;
    Handle<Text> WeaponShopLink::*weaponShopCount;
    // Calls the buy operation straight, with a price no button carries.
    void (*buyDirect)(GameObject& panel, int money);
};

// Rows are filled by position, so a field added to Shop has to be added at the same place in both.
// The strings are looked up as they stand, odd spellings included. In both rows packs[1] holds two
// items and packs[2] three, and tests below count on that.
const Shop kShops[] = {
    {"grenades",
     "Menus/GranadePanel",
     "GranadeMenu",
     "BuyGranades",
     "HideGranadeMenu",
     "TotalGranades",
     {{2500, 1}, {4000, 2}, {5000, 3}},
     "ShowGranadesMenu",
     "ShowGrandesPanel",
     &HudMenuListener::useGrenadeBtn,
     &HudMenuListener::buyGrenadeBtn,
     &HudMenuListener::granadesLeftText,
     &WeaponShopLink::totalGranadesText,
     [](GameObject& p, int money) { p.GetComponent<GranadeMenuListener>()->BuyGranades(money); }},
    {"medikits",
     "Menus/MedikitPanel",
     "MedikitMenu",
     "BuyMedikits",
     "HideMedikitMenu",
     "TotalMedikits",
     {{1500, 1}, {2500, 2}, {3000, 3}},
     "ShowMedikitMenu",
     "ShowMedikitPanel",
     &HudMenuListener::useMedikitBtn,
     &HudMenuListener::buyMedikitBtn,
     &HudMenuListener::medikitsLeftText,
     &WeaponShopLink::totalMedikitsText,
     [](GameObject& p, int money) { p.GetComponent<MedikitMenuListener>()->BuyMedikits(money); }},
};

std::string BuyButton(const Shop& shop, int price)
{
    return std::string(shop.buy) + "(" + std::to_string(price) + ")";
}

// One run of the game's worth: a profile, the sound service and the shops registered as the game
// registers them. Menus unless a level is asked for.
struct ShopWorld : test::TestGame
{
    explicit ShopWorld(int cash)
    {
        // The menus until BuildLevel: a shop tells a level from the menus by the scene.
        SceneManager::Register(0, names::kMainMenuScene, {});
        SceneManager::Register(1, names::kChaptersScene, {});
        SceneManager::BuildNow(0);
        PlayerPrefs::SetInt(prefkeys::kTotalCash, cash);
        RegisterShopPanelTemplates();
        RegisterLevelMenuTemplates();
        template_parts::BuildScope scope;
        auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        for (const char* name : {clips::kButtonClick, clips::kBack})
        {
            Sound s;
            s.name = name;
            // Here a sound plays the clip of its own name, so a test can tell a sale's click from
            // the back sound of closing.
            s.clip = AudioClips::Get(name);
            audio->sounds.push_back(s);
        }
    }
    // A story level: the whole player (its grenade in slot 12) and the HUD.
    void BuildLevel()
    {
        Constants::Get().sceneToLoad = LevelKind::Mission;
        // The scene is built before the player and the HUD so that they are made in the new one.
        // The player, hudRoot and hud pointers are null until this method has run.
        SceneManager::BuildNow(1);
        template_parts::BuildScope scope;
        player = BuildPlayer(DefaultPlayerWeapons());
        hudRoot = BuildHudMenu();
        hud = hudRoot->GetComponent<HudMenuListener>();
    }
    WeaponUnit* Grenade() const
    {
        // Found by name at the call, so it works for a player built here or by a test. Null if the
        // weapons object or its rack is absent.
        GameObject* weapons = GameObject::Find(fps::kWeaponsName);
        WeaponRack* rack = weapons != nullptr ? weapons->GetComponent<WeaponRack>() : nullptr;
        return rack != nullptr ? rack->weapon(fps::kGrenadeSlot) : nullptr;
    }

    GameObject* Open(const Shop& shop)
    {
        // The frame lets the new panel start before its figures are read. The returned pointer
        // goes stale when the panel closes, so a test that closes it and looks again keeps a
        // Handle.
        GameObject* panel = Instantiate(Resources::Load(shop.panel));
        Frames(1);
        return panel;
    }
    // True when the press reached the named button (nothing covered it).
    static bool Click(const std::string& name)
    {
        // No frame is run here, so the caller sees the state as the click left it. The two EXPECTs
        // report why a press missed, and the returned bool lets the caller stop with ASSERT_TRUE.
        const ClickResult r = UiQuery::Click(name);
        EXPECT_EQ(r.error, "") << name;
        EXPECT_EQ(r.coveredBy, "") << name;
        return r.clicked;
    }
    static std::string Figure(GameObject& panel, const char* name)
    {
        Transform* t = panel.transform().Find(std::string("Window/") + name);
        Text* text = t != nullptr ? t->gameObject().GetComponent<Text>() : nullptr;
        return text != nullptr ? text->text : "<no " + std::string(name) + ">";
    }

    GameObject* player = nullptr;
    GameObject* hudRoot = nullptr;
    HudMenuListener* hud = nullptr;
};

using ShopsTest = test::SceneTest;

TEST_F(ShopsTest, EveryPackSellsForCashEqualToItsPrice)
{
    for (const Shop& shop : kShops)
    {
        for (const Pack& pack : shop.packs)
        {
            SCOPED_TRACE(std::string(shop.what) + " for " + std::to_string(pack.price));
            // The audio log outlasts a round, so sounds of the one before are dropped.
            Audio::ClearLog();
            // Cash equal to the price is the edge at which a sale must still go through. Starting
            // from 2 owned shows that the pack is added, not written over: the 5000 grenade pack
            // gives 2 + 3 = 5.
            ShopWorld world(pack.price);
            PlayerPrefs::SetInt(shop.countKey, 2);
            GameObject* panel = world.Open(shop);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->tag, shop.tag);
            EXPECT_EQ(ShopWorld::Figure(*panel, "Cash"), std::to_string(pack.price));
            EXPECT_EQ(ShopWorld::Figure(*panel, "Count"), "2");

            ASSERT_TRUE(ShopWorld::Click(BuyButton(shop, pack.price)));
            EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kTotalCash, -1), 0);
            EXPECT_EQ(PlayerPrefs::GetInt(shop.countKey, -1), 2 + pack.count);
            EXPECT_EQ(ShopWorld::Figure(*panel, "Cash"), "0");
            EXPECT_EQ(ShopWorld::Figure(*panel, "Count"), std::to_string(2 + pack.count));
            EXPECT_TRUE(UiQuery::TextShown("Payment Successfull"));
            EXPECT_TRUE(Audio::WasPlayed(clips::kButtonClick));
        }
    }
}

TEST_F(ShopsTest, ShortOfCashNothingIsSoldAndTheMessageGoesInTwoSecondsOfRealTime)
{
    for (const Shop& shop : kShops)
    {
        for (const Pack& pack : shop.packs)
        {
            SCOPED_TRACE(std::string(shop.what) + " for " + std::to_string(pack.price));
            Audio::ClearLog();
            ShopWorld world(pack.price - 1);
            world.Open(shop);
            ASSERT_EQ(Time::timeScale, 0.0f);

            ASSERT_TRUE(ShopWorld::Click(BuyButton(shop, pack.price)));
            EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kTotalCash, -1), pack.price - 1);
            // The round starts with no count saved, so a key that exists now would mean the
            // refused sale wrote one.
            EXPECT_FALSE(PlayerPrefs::HasKey(shop.countKey));
            EXPECT_FALSE(Audio::WasPlayed(clips::kButtonClick));
            EXPECT_TRUE(UiQuery::TextShown("Not Enough Cash"));
            // Two seconds are 120 frames: the message is still up after 119 and gone after 121.
            // The time scale is 0 here, so a timer on game time would not move and the message
            // would stay.
            world.Frames(FramesIn(2.0f) - 1);
            EXPECT_TRUE(UiQuery::TextShown("Not Enough Cash"));
            world.Frames(2);
            EXPECT_FALSE(UiQuery::TextShown("Not Enough Cash"));
            EXPECT_TRUE(UiQuery::PanelShown(shop.tag)) << "the shop stays open";
        }
    }
}

TEST_F(ShopsTest, APriceThatIsNoPacksSellsNothingAndSaysSoInTheLog)
{
    for (const Shop& shop : kShops)
    {
        SCOPED_TRACE(shop.what);
        Log::ClearRecent();
        Audio::ClearLog();
        // Ample cash, so the refusal has to come from the price: 1000 matches no pack of either
        // shop.
        ShopWorld world(100000);
        GameObject* panel = world.Open(shop);
        shop.buyDirect(*panel, 1000);
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kTotalCash, -1), 100000);
        EXPECT_FALSE(PlayerPrefs::HasKey(shop.countKey));
        EXPECT_FALSE(UiQuery::TextShown("Payment Successfull"));
        EXPECT_FALSE(Audio::WasPlayed(clips::kButtonClick));
        EXPECT_TRUE(Log::RecentContains(std::string(shop.panel) + ": a buy button asks 1000"));
    }
}

TEST_F(ShopsTest, ASecondSaleReplacesTheMessageWhichHidesOneAndAHalfSecondsAfterIt)
{
    for (const Shop& shop : kShops)
    {
        SCOPED_TRACE(shop.what);
        ShopWorld world(100000);
        world.Open(shop);
        // Comparing this float exactly works because a time scale of 0 adds nothing to it from
        // frame to frame.
        const float gameTime = Time::time;
        const std::string cheapest = BuyButton(shop, shop.packs[0].price);

        ASSERT_TRUE(ShopWorld::Click(cheapest));
        world.Frames(FramesIn(1.0f));
        ASSERT_TRUE(ShopWorld::Click(cheapest));
        // The second sale came 60 frames after the first. After 89 more, 149 have passed since the
        // first, whose message would end at 90, so the text is still up because the second sale
        // started the time anew. Two frames later it has had 91 and is gone.
        world.Frames(FramesIn(1.5f) - 1);
        EXPECT_TRUE(UiQuery::TextShown("Payment Successfull")) << "the first message's end must not hide it";
        world.Frames(2);
        EXPECT_FALSE(UiQuery::TextShown("Payment Successfull"));
        EXPECT_EQ(PlayerPrefs::GetInt(shop.countKey, -1), 2 * shop.packs[0].count);
        EXPECT_EQ(Time::time, gameTime) << "game time stood still while the shop was open";
    }
}

TEST_F(ShopsTest, ClosingRestartsGameTimeUnlessThePauseScreenIsBelow)
{
    for (const Shop& shop : kShops)
    {
        for (const bool paused : {false, true})
        {
            SCOPED_TRACE(std::string(shop.what) + (paused ? " over the pause screen" : ""));
            Audio::ClearLog();
            ShopWorld world(0);
            if (paused)
            {
                // A bare object with the tag is enough: closing the shop goes by the tag and needs
                // no real pause screen.
                GameObject::Create("PauseScreen")->tag = names::kPausedMenu;
            }
            // Set to 1 first, so that the 0 asserted below has to come from opening the shop.
            Time::timeScale = 1.0f;
            const Handle<GameObject> panel(world.Open(shop));
            ASSERT_EQ(Time::timeScale, 0.0f);

            ASSERT_TRUE(ShopWorld::Click(shop.close));
            EXPECT_EQ(Time::timeScale, paused ? 0.0f : 1.0f);
            EXPECT_TRUE(Audio::WasPlayed(clips::kBack));
            world.Frames(1);
            EXPECT_EQ(panel.Get(), nullptr);
        }
    }
}

TEST_F(ShopsTest, InALevelASaleReachesTheHudThePauseScreenAndThePlayersGrenade)
{
    for (const Shop& shop : kShops)
    {
        for (const bool fromPause : {false, true})
        {
            SCOPED_TRACE(std::string(shop.what) + (fromPause ? " from the pause screen" : " from the HUD"));
            ShopWorld world(6000);
            // Both counts are saved as 0 before the level is built, so the 3 found after the sale
            // is the pack alone.
            PlayerPrefs::SetInt(prefkeys::kTotalGranades, 0);
            PlayerPrefs::SetInt(prefkeys::kTotalMedikits, 0);
            world.BuildLevel();
            world.Frames(1);
            GamePausedMenuListener* pause = nullptr;
            if (fromPause)
            {
                // As the pause sequence leaves it: the HUD hidden, the pause screen over the level.
                world.hudRoot->SetActive(false);
                pause = Instantiate(Resources::Load(names::kGamePauseMenu))
                            ->GetComponent<GamePausedMenuListener>();
                Time::timeScale = 0.0f;
                world.Frames(1);
            }
            ASSERT_TRUE(ShopWorld::Click(fromPause ? shop.pauseOpen : shop.hudOpen));
            world.Frames(1);
            ASSERT_TRUE(UiQuery::PanelShown(shop.tag));

            // The 6000 pays for the largest pack of either shop, leaving 1000 after grenades or
            // 3000 after medikits.
            ASSERT_TRUE(ShopWorld::Click(BuyButton(shop, shop.packs[2].price)));
            const int paid = shop.packs[2].price;
            EXPECT_EQ(PlayerPrefs::GetInt(shop.countKey, -1), 3);
            // Switched even while the pause screen hides the HUD.
            const HudMenuListener& hud = *world.hud;
            // activeSelf is the object's own switch. With the HUD root inactive in the pause
            // rounds, activeInHierarchy would be false for both buttons and show nothing about the
            // sale.
            EXPECT_TRUE((hud.*shop.hudUse)->activeSelf());
            EXPECT_FALSE((hud.*shop.hudBuy)->activeSelf());
            EXPECT_EQ((hud.*shop.hudCounter)->text, "3");
            if (pause != nullptr)
            {
                EXPECT_EQ(pause->cash->text, std::to_string(6000 - paid));
            }
            WeaponUnit* grenade = world.Grenade();
            ASSERT_NE(grenade, nullptr);
            // countKey is a string_view, so this compares characters, not addresses. A medikit
            // sale must leave the grenade's ammo at 0.
            EXPECT_EQ(grenade->ammo, shop.countKey == prefkeys::kTotalGranades ? 3 : 0)
                << "bought grenades can be thrown in this level";

            ASSERT_TRUE(ShopWorld::Click(shop.close));
            EXPECT_EQ(Time::timeScale, fromPause ? 0.0f : 1.0f);
        }
    }
}

TEST_F(ShopsTest, InTheMenusASaleRewritesTheWeaponShopsLabels)
{
    for (const Shop& shop : kShops)
    {
        SCOPED_TRACE(shop.what);
        ShopWorld world(10000);
        template_parts::BuildScope scope;
        GameObject* labels = GameObject::Create("WeaponShopLabels");
        Text* cash = GameObject::Create("Cash", &labels->transform())->AddComponent<Text>();
        Text* granades = GameObject::Create("Granades", &labels->transform())->AddComponent<Text>();
        Text* medikits = GameObject::Create("Medikits", &labels->transform())->AddComponent<Text>();
        // The shop reaches these labels through the shared link, so they are tied to it before the
        // sale. The link is not a member of the world, and the labels are made and tied afresh in
        // each round.
        WeaponShopLink::Get().TotalCash = cash;
        WeaponShopLink::Get().totalGranadesText = granades;
        WeaponShopLink::Get().totalMedikitsText = medikits;
        // Backing out of mission mode leaves the scene number at 1: still the menus.
        Constants::Get().sceneToLoad = LevelKind::Mission;
        GameObject* panel = world.Open(shop);

        // The two-item pack: 10000 - 4000 leaves 6000 after grenades, 10000 - 2500 leaves 7500
        // after medikits.
        shop.buyDirect(*panel, shop.packs[1].price);
        EXPECT_EQ(cash->text, std::to_string(10000 - shop.packs[1].price));
        EXPECT_EQ((WeaponShopLink::Get().*shop.weaponShopCount)->text, "2");
        Text* other = (WeaponShopLink::Get().*shop.weaponShopCount).Get() == granades ? medikits : granades;
        EXPECT_EQ(other->text, "") << "the other consumable's label is not this shop's";
    }
}

TEST_F(ShopsTest, InTheMenusTheGrenadeShopArmsThePlayerItWasGiven)
{
    ShopWorld world(10000);
    GameObject* player = nullptr;
    {
        template_parts::BuildScope scope;
        player = BuildPlayer(DefaultPlayerWeapons());
    }
    // Open is not used because it runs a frame: playerObjRef must be set first, as the panel finds
    // the grenade's WeaponUnit during that frame.
    GameObject* panel = Instantiate(Resources::Load(names::kGranadePanel));
    auto* shop = panel->GetComponent<GranadeMenuListener>();
    shop->playerObjRef = player;
    world.Frames(1);
    ASSERT_NE(shop->WeaponUnitComponent.Get(), nullptr);
    EXPECT_EQ(shop->WeaponUnitComponent.Get(), world.Grenade());

    // 4000 buys the pack of two, and the sale puts them straight into the weapon's ammo, with no
    // frame in between.
    shop->BuyGranades(4000);
    EXPECT_EQ(world.Grenade()->ammo, 2);
}

} // namespace
} // namespace mordane

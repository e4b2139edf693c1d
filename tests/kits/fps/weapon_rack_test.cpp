/*
 * Builds a full weapon rack in a test scene, drives it by direct calls, virtual buttons and keys,
 * and checks which weapon ends up out and what the game was told. MakeRack hooks into FpsHooks and
 * writes the calls to events as text, so a test can compare their order as well as the result.
 * ActiveSlot reads the outcome from the scene objects, apart from what the rack reports. Switches
 * and throws take time, so tests step a few frames to act in the middle of one and a full second
 * to let it finish.
 */
#include "kits/fps/fps_hooks.h"
#include "tests/support/scene_test.h"

#include "kits/fps/fps_names.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/weapon_unit.h"

#include <set>
#include <string>
#include <vector>

namespace mordane::test
{
namespace
{

class WeaponRackTest : public SceneTest
{
  protected:
    // "FPS Weapons" with thirteen units: slot 0 the knife, 12 the grenade, pistols between.
    WeaponRack* MakeRack(const std::set<int>& owned, int first, int grenades = 0)
    {
        GameObject* weapons = GameObject::Create(fps::kWeaponsName);
        rack = weapons->AddComponent<WeaponRack>();
        rack->firstWeapon = first;
        // Wind-up and recovery add up to 0.2 s, so a one-second wait covers a whole throw and the
        // return of the weapon.
        rack->throwWindupSeconds = 0.1f;
        rack->throwRecoverSeconds = 0.1f;
        for (int slot = 0; slot < fps::kWeaponSlotCount; ++slot)
        {
            GameObject* o = GameObject::Create("Weapon " + std::to_string(slot), &weapons->transform());
            auto* unit = o->AddComponent<WeaponUnit>();
            unit->stats.weaponKind = slot == fps::kMeleeSlot     ? weapon_kinds::kMelee
                                     : slot == fps::kGrenadeSlot ? weapon_kinds::kGrenade
                                                                 : weapon_kinds::kPistol;
            unit->haveWeapon = owned.count(slot) != 0;
            unit->stats.bulletsPerClip = unit->bulletsLeft = 10;
            if (slot == fps::kGrenadeSlot)
            {
                unit->ammo = grenades;
            }
            o->SetActive(false);
            rack->weaponOrder.emplace_back(unit);
        }
        // The text holds the new slot and the one still selected at that moment, which shows
        // whether the hook ran before or after the switch began.
        FpsHooks::Get().weaponSlotChosen.Add(
            [this](int slot)
            {
                events.push_back("chosen " + std::to_string(slot) + " while holding " +
                                 std::to_string(rack->selectedSlot()));
            });
        FpsHooks::Get().weaponCycleHandled.Add([this] { events.push_back("handled"); });
        Frames(1);
        return rack;
    }

    // Gives the slot of the active unit, or -1 when none is out, as after Holster. A second active
    // unit fails the test but doesn't stop the scan, so the last one found is returned.
    int ActiveSlot() const
    {
        int active = -1;
        for (int slot = 0; slot < fps::kWeaponSlotCount; ++slot)
        {
            if (rack->weapon(slot)->gameObject().activeSelf())
            {
                EXPECT_EQ(active, -1) << "two weapons out";
                active = slot;
            }
        }
        return active;
    }

    WeaponRack* rack = nullptr;
    std::vector<std::string> events;
};

TEST_F(WeaponRackTest, StartsWithTheFirstWeaponInHand)
{
    MakeRack({0, 4}, 4);
    EXPECT_EQ(rack->selectedSlot(), 4);
    EXPECT_EQ(ActiveSlot(), 4);
    EXPECT_TRUE(rack->ready());
}

// One step forwards (+1) or backwards (-1) from slot first. grenades is the throw count for slot
// 12, which can be chosen only with a throw left: owning {1, 12} and holding 1 gives -1 at 0
// grenades and 12 at 2.
struct CycleCase
{
    std::set<int> owned;
    int grenades;
    int first;
    int direction;
    int expected; // -1: nothing found
};

TEST_F(WeaponRackTest, CyclingVisitsOwnedWeaponsOnlyAndTellsTheGameInOrder)
{
    const CycleCase cases[] = {
        {{1, 3, 5}, 0, 1, +1, 3},   {{1, 3, 5}, 0, 1, -1, 5}, // wraps backwards
        {{0, 1, 11}, 0, 11, +1, 0},                           // wraps past the unowned grenade
        {{0, 1}, 0, 0, -1, 1},      {{1}, 0, 1, +1, -1},      // nothing else owned
        {{1, 12}, 0, 1, +1, -1},                              // the grenade with no throws left is skipped
        {{1, 12}, 2, 1, +1, 12},    {{2, 7}, 0, 7, -1, 2},
    };
    for (const CycleCase& c : cases)
    {
        if (rack != nullptr)
        {
            DestroyImmediate(&rack->gameObject());
        }
        events.clear();
        // Drops the handlers of the previous case. They write to the same events, so leaving them
        // in would record a choice more than once.
        FpsHooks::Get() = {};
        MakeRack(c.owned, c.first, c.grenades);
        ASSERT_EQ(rack->selectedSlot(), c.first);

        const bool found = rack->CycleWeapon(c.direction);
        EXPECT_EQ(found, c.expected >= 0);
        std::vector<std::string> want;
        if (c.expected >= 0)
        {
            // The slot reaches the game before the rack starts switching to it.
            want.push_back("chosen " + std::to_string(c.expected) + " while holding " +
                           std::to_string(c.first));
        }
        // The handled report comes last, and comes even when no weapon was found.
        want.push_back("handled");
        EXPECT_EQ(events, want) << "first " << c.first << " direction " << c.direction;

        Seconds(1.0f);
        EXPECT_EQ(ActiveSlot(), c.expected >= 0 ? c.expected : c.first);
        EXPECT_FALSE(rack->switching());
    }
}

TEST_F(WeaponRackTest, NoCyclingWhileGameTimeStandsStill)
{
    // At time scale 0 the requests are turned down on the spot, with no hook call and nothing kept
    // for later: slot 1 is still out a second on, and the same cycle works once time runs again.
    MakeRack({1, 3}, 1);
    Time::timeScale = 0.0f;
    EXPECT_FALSE(rack->CycleWeapon(1));
    EXPECT_FALSE(rack->SelectWeapon(3));
    EXPECT_FALSE(rack->ThrowGrenade());
    Seconds(1.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ActiveSlot(), 1);
    Time::timeScale = 1.0f;
    EXPECT_TRUE(rack->CycleWeapon(1));
}

TEST_F(WeaponRackTest, ButtonsAndNumberKeysDriveTheRack)
{
    MakeRack({0, 1, 3}, 1);
    Input::SetVirtualButton("NextWeapon", true);
    Frames(1);
    Input::SetVirtualButton("NextWeapon", false);
    Seconds(1.0f);
    EXPECT_EQ(ActiveSlot(), 3);
    Input::TapKey(KeyCode::Alpha0);
    Seconds(1.0f);
    EXPECT_EQ(ActiveSlot(), 0);
    Input::TapKey(KeyCode::Alpha2); // not owned
    Seconds(1.0f);
    EXPECT_EQ(ActiveSlot(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"chosen 3 while holding 1", "handled",
                                                "chosen 0 while holding 3", "handled"}));
}

TEST_F(WeaponRackTest, QuickRequestsDuringASwitchEndOnTheLastChoice)
{
    MakeRack({1, 3, 5}, 1);
    rack->CycleWeapon(1);
    Frames(2);
    rack->CycleWeapon(1); // picked from the slot on its way up, not the one still lowering
    Seconds(1.0f);
    EXPECT_EQ(ActiveSlot(), 5);
    // The first cycle wrote entries 0 and 1, its choice and its handled line, so entry 2 is the
    // second choice.
    EXPECT_EQ(events[2], "chosen 5 while holding 3");
}

TEST_F(WeaponRackTest, GrenadeThrowSpendsAThrowAndEndsWithTheThrowHook)
{
    // Slot 12 isn't in the owned set: an offhand throw needs only the grenade count, here 2.
    MakeRack({1, 3}, 3, 2);
    int ended = 0;
    bool markedBeforeHook = false;
    FpsHooks::Get().offhandThrowEnded.Add(
        [&]
        {
            ++ended;
            markedBeforeHook = rack->weapon(3)->thrownOffhand;
        });
    ASSERT_TRUE(rack->ThrowGrenade());
    EXPECT_FALSE(rack->ThrowGrenade()); // one at a time
    EXPECT_FALSE(rack->ready());
    Seconds(1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(markedBeforeHook);
    EXPECT_EQ(rack->weapon(fps::kGrenadeSlot)->ammo, 1);
    EXPECT_NE(GameObject::Find("Grenade(Thrown)"), nullptr);
    EXPECT_EQ(ActiveSlot(), 3);
    EXPECT_TRUE(rack->ready());

    ASSERT_TRUE(rack->ThrowGrenade());
    Seconds(1.0f);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(rack->weapon(fps::kGrenadeSlot)->ammo, 0);
    EXPECT_FALSE(rack->ThrowGrenade()); // none left: no throw, no hook
    Seconds(1.0f);
    EXPECT_EQ(ended, 2);
}

TEST_F(WeaponRackTest, ThrowingTheLastGrenadeInHandBringsUpAnotherWeapon)
{
    // Here the grenade is the held weapon, so Fire1 throws it. With its only throw spent it
    // doesn't stay out, and the rack moves to slot 1, the only other one owned.
    MakeRack({1, 12}, 12, 1);
    ASSERT_EQ(ActiveSlot(), fps::kGrenadeSlot);
    int ended = 0;
    FpsHooks::Get().offhandThrowEnded.Add([&] { ++ended; });
    Input::SetVirtualButton("Fire1", true);
    Frames(1);
    Input::SetVirtualButton("Fire1", false);
    Seconds(1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(rack->weapon(fps::kGrenadeSlot)->ammo, 0);
    EXPECT_EQ(ActiveSlot(), 1);
    EXPECT_EQ(rack->selectedSlot(), 1);
}

TEST_F(WeaponRackTest, CyclingDuringAThrowChoosesWhatComesBack)
{
    MakeRack({1, 3, 5}, 1, 1);
    rack->ThrowGrenade();
    Frames(3);
    // The cycle counts from the selected slot 1, so 3 comes back after the throw instead of 1.
    rack->CycleWeapon(1);
    Seconds(1.0f);
    EXPECT_EQ(ActiveSlot(), 3);
}

TEST_F(WeaponRackTest, HiddenMidThrowComesBackReadyWithTheSelectedWeapon)
{
    MakeRack({1, 3}, 3, 2);
    rack->ThrowGrenade();
    Frames(3);
    // Hiding the rack drops the throw under way: it is ready as soon as it is shown, with no frame
    // in between, and takes a new throw.
    rack->gameObject().SetActive(false);
    Frames(2);
    rack->gameObject().SetActive(true);
    EXPECT_TRUE(rack->ready());
    EXPECT_EQ(ActiveSlot(), 3);
    EXPECT_TRUE(rack->ThrowGrenade());
}

TEST_F(WeaponRackTest, HolsteredRackIgnoresEverything)
{
    MakeRack({1, 3}, 1, 3);
    // A second weapon and three grenades are at hand, so the refusals come from Holster and not
    // from a lack of choices.
    rack->Holster();
    EXPECT_FALSE(rack->CycleWeapon(1));
    EXPECT_FALSE(rack->ThrowGrenade());
    Frames(2);
    EXPECT_EQ(ActiveSlot(), -1);
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace mordane::test

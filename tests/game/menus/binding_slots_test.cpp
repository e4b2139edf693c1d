#include "game/menus/binding_slots.h"

#include <gtest/gtest.h>

#include <string>

namespace mordane
{
namespace
{

InputSource Token(const std::string& token)
{
    std::string error;
    return *ParseInputSource(token, error);
}

// What a rebind leaves in the bindings file, from the game's own keys: every action it changed.
TEST(BindingSlotsTest, ARebindGivesTheKeyAndSwapsOrTakesItFromItsHolder)
{
    struct Case
    {
        const char* slot;
        const char* key;
        bool swap;
        std::map<std::string, std::string> expected; // the changed actions, as the file writes them
    };
    const Case cases[] = {
        {"Jump", "j", false, {{"Jump", "j,gamepad:a"}}},
        // The old keys all go: the slot is the one key pressed.
        {"Crouch", "k", false, {{"Crouch", "k,gamepad:b"}}},
        // Taken from crouch: a swap puts space where c was, a plain take leaves crouch the rest.
        {"Jump", "c", true, {{"Jump", "c,gamepad:a"}, {"Crouch", "space,leftctrl,rightctrl,gamepad:b"}}},
        {"Jump", "c", false, {{"Jump", "c,gamepad:a"}, {"Crouch", "leftctrl,rightctrl,gamepad:b"}}},
        // One axis, both ways: left takes d from right, and right gets left's keys.
        {"MoveLeft", "d", true, {{"Horizontal", "-d,+a,+left,+right,gamepad:leftx"}}},
        // Forward is s alone now, so back keeps only down.
        {"MoveForward", "s", false, {{"Vertical", "+s,-down,gamepad:lefty"}}},
        // An axis key taken by a button keeps the axis' sign right for the swapped-in one.
        {"MoveBack",
         "space",
         true,
         {{"Vertical", "+w,+up,-space,gamepad:lefty"}, {"Jump", "s,down,gamepad:a"}}},
        {"Fire1",
         "mouse1",
         true,
         {{"Fire1", "+mouse1,gamepad:righttrigger"}, {"Fire2", "+mouse0,gamepad:lefttrigger"}}},
        {"NextWeapon",
         "wheeldown",
         true,
         {{"NextWeapon", "wheeldown,gamepad:rightshoulder"},
          {"PreviousWeapon", "q,e,wheelup,gamepad:leftshoulder"}}},
        // Its own key again: nothing else moves.
        {"Reload", "r", true, {{"Reload", "r,gamepad:x"}}},
    };
    const InputBindings defaults = InputBindings::Defaults();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.slot) + " <- " + c.key + (c.swap ? " (swap)" : ""));
        const BindingSlot* slot = FindBindingSlot(c.slot);
        ASSERT_NE(slot, nullptr);
        std::map<std::string, std::string> got;
        for (const auto& [action, sources] : Rebound(defaults, *slot, Token(c.key), c.swap))
        {
            got[action] = InputBindings::FormatList(sources);
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(BindingSlotsTest, TheHolderIsAnotherSlotAndKeysAreShownAsThePlayerKnowsThem)
{
    const InputBindings defaults = InputBindings::Defaults();
    const BindingSlot& jump = *FindBindingSlot("Jump");
    EXPECT_EQ(SlotHolding(defaults, Token("space"), jump), nullptr);
    ASSERT_NE(SlotHolding(defaults, Token("leftctrl"), jump), nullptr);
    EXPECT_STREQ(SlotHolding(defaults, Token("leftctrl"), jump)->caption, "CROUCH");
    // Both ways of one axis are different controls.
    ASSERT_NE(SlotHolding(defaults, Token("a"), *FindBindingSlot("MoveRight")), nullptr);
    EXPECT_STREQ(SlotHolding(defaults, Token("a"), *FindBindingSlot("MoveRight"))->id, "MoveLeft");
    // Gamepad inputs are never a slot's.
    EXPECT_EQ(SlotHolding(defaults, Token("gamepad:a"), *FindBindingSlot("Crouch")), nullptr);

    EXPECT_EQ(KeysCaption(SlotKeys(defaults, *FindBindingSlot("MoveForward"))), "W / UP");
    EXPECT_EQ(KeysCaption(SlotKeys(defaults, *FindBindingSlot("Crouch"))), "C / L-CTRL +1");
    EXPECT_EQ(KeysCaption(SlotKeys(defaults, *FindBindingSlot("Fire1"))), "LEFT MOUSE");
    EXPECT_EQ(KeysCaption(SlotKeys(defaults, *FindBindingSlot("PreviousWeapon"))), "Q / WHEEL DOWN");
    EXPECT_EQ(KeysCaption({}), "NONE");
    EXPECT_EQ(KeyCaption(Token("slash")), "/");
    EXPECT_EQ(FindBindingSlot("Fire 1"), nullptr);
}

} // namespace
} // namespace mordane

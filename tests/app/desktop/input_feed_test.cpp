/*
 * Checks the way from SDL events to what the game reads as input. The first tests cover the pieces
 * alone: the key and button tables, the change from window points to drawable pixels, and the
 * stick's dead zone. InputFeedTest then builds events by hand, passes them to an InputFeed and
 * runs a frame before asking Input for the result. No real device is needed, and the feed must
 * know both sizes before pointer positions mean anything.
 */
#include "app/desktop/input_feed.h"
#include "app/desktop/key_table.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

TEST(KeyTable, CommonKeysByPosition)
{
    struct Case
    {
        SDL_Scancode scancode;
        KeyCode key;
    };
    // Scancodes stand for places on the keyboard, not printed letters, so movement keys stay
    // together on other layouts. The table is not one to one: the main and the keypad Enter both
    // give Return.
    const Case cases[] = {
        {SDL_SCANCODE_W, KeyCode::W},
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_S, KeyCode::S},
        {SDL_SCANCODE_D, KeyCode::D},
        {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
        {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
        {SDL_SCANCODE_TAB, KeyCode::Tab},
        {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_F1, KeyCode::F1},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
        {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    };
    for (const Case& c : cases)
    {
        const auto key = KeyFromScancode(c.scancode);
        // This has to stop the test, because reading an empty optional on the next line would be
        // undefined.
        ASSERT_TRUE(key.has_value()) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(*key, c.key) << SDL_GetScancodeName(c.scancode);
    }
    EXPECT_FALSE(KeyFromScancode(SDL_SCANCODE_VOLUMEUP).has_value());
    // SDL counts left, middle, right as 1, 2, 3, while the game has left 0, right 1 and middle 2,
    // so subtracting one would swap the last two. Buttons without a match give -1.
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_X1), -1);
    EXPECT_EQ(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), GamepadButton::DpadRight);
    EXPECT_EQ(GamepadAxisFromSdl(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), GamepadAxis::RightTrigger);
}

TEST(PointerConversion, WindowPointsToDrawablePixels)
{
    // A high-DPI window: 640x360 points on a 1280x720 drawable.
    const Vector2 p = WindowToDrawable(320.0f, 90.0f, {640, 360}, {1280, 720});
    EXPECT_FLOAT_EQ(p.x, 640.0f);
    EXPECT_FLOAT_EQ(p.y, 180.0f);
    const Vector2 same = WindowToDrawable(10.0f, 20.0f, {1280, 720}, {1280, 720});
    EXPECT_FLOAT_EQ(same.x, 10.0f);
    EXPECT_FLOAT_EQ(same.y, 20.0f);
}

TEST(PointerConversion, StickRestsInsideTheDeadZone)
{
    // The zone is a circle around the centre, not a limit for each axis: (0.12, 0.12) has length
    // 0.17 and is zeroed, while (0.15, 0.15) has length 0.21 and passes. What passes is not
    // rescaled.
    EXPECT_EQ(StickDeadZone({0.12f, 0.12f}, 0.2f), Vector2(0.0f));
    EXPECT_EQ(StickDeadZone({0.15f, 0.15f}, 0.2f), Vector2(0.15f, 0.15f)); // a diagonal past the circle
    EXPECT_EQ(StickDeadZone({-0.9f, 0.0f}, 0.2f), Vector2(-0.9f, 0.0f));
}

class InputFeedTest : public test::SceneTest
{
  protected:
    void SetUp() override { feed.SetSizes({640, 360}, {1280, 720}); }
    // The braces zero the whole event, so fields not set here have a known value. Only the
    // scancode is filled in, as keys go by position.
    static SDL_Event Key(SDL_Scancode code, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        return e;
    }
    // Carries both the pointer's place and how far it moved; which of the two matters depends on
    // whether the mouse is captured.
    static SDL_Event Motion(int x, int y, int dx, int dy)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        return e;
    }
    static SDL_Event Button(Uint8 button, bool down, int x, int y)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    InputFeed feed;
};

TEST_F(InputFeedTest, KeysButtonsAndThePointerReachTheGame)
{
    // The second argument says whether the game may have the keys; it is false while the console
    // is open.
    feed.Feed(Key(SDL_SCANCODE_W, true), true);
    feed.Feed(Button(SDL_BUTTON_RIGHT, true, 100, 50), true);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetButton(input_names::kFire2));
    // 100, 50 in window points is 200, 100 from the top of the drawable: 620 from its bottom.
    EXPECT_EQ(Input::mousePosition(), Vector2(200.0f, 620.0f));

    // With the console open the keys are not the game's.
    feed.Feed(Key(SDL_SCANCODE_W, false), false);
    feed.Feed(Key(SDL_SCANCODE_SPACE, true), false);
    Frame();
    // The release was held back along with the press of Space, so W still counts as down.
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputFeedTest, MotionTurnsTheViewOnlyWhileCaptured)
{
    // Uncaptured, only the place counts: (300, 100) doubles to (600, 200), and 720 - 200 = 520
    // from the bottom. The movement of 40, 10 turns nothing.
    feed.Feed(Motion(300, 100, 40, 10), true);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(input_names::kMouseX), 0.0f);
    EXPECT_EQ(Input::mousePosition(), Vector2(600.0f, 520.0f));

    feed.SetCaptured(true);
    // The same movement now turns the view. A place of 0, 0 would put the pointer at (0, 720) if
    // it were used, so the last check also shows it is ignored.
    feed.Feed(Motion(0, 0, 40, 10), true);
    Frame();
    // Right is +x; the window's downward motion is the engine's negative y.
    EXPECT_GT(Input::GetAxisRaw(input_names::kMouseX), 0.0f);
    EXPECT_LT(Input::GetAxisRaw(input_names::kMouseY), 0.0f);
    // The pointer rests in the middle, where the HUD takes nothing.
    EXPECT_EQ(Input::mousePosition(), Vector2(640.0f, 360.0f));
}

} // namespace
} // namespace mordane

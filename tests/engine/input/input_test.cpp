// Input as the frame reads it: latching, taps inside a frame, axes, bindings, focus loss.
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mordane::test
{
namespace
{

namespace n = input_names;

// Injected input is queued and becomes visible when the next frame runs, so each test injects,
// runs a frame and then reads. Key and Button gather the held, down and up answers of one input
// into a Reading.
class InputTest : public test::SceneTest
{
  protected:
    void SetUp() override { InputSystem::Get(); }

    struct Reading
    {
        bool held, down, up;
        // Member-wise equality lets one check cover all three flags, so an unexpected extra edge
        // fails as surely as a missing one.
        bool operator==(const Reading&) const = default;
    };
    static Reading Key(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }
    static Reading Button(const char* name)
    {
        return {Input::GetButton(name), Input::GetButtonDown(name), Input::GetButtonUp(name)};
    }
};

TEST_F(InputTest, PressHoldReleaseReadOncePerFrame)
{
    Input::InjectKey(KeyCode::Space, true);
    EXPECT_EQ(Key(KeyCode::Space), (Reading{false, false, false})) << "reports wait for the next frame";
    Frame();
    EXPECT_EQ(Key(KeyCode::Space), (Reading{true, true, false}));
    // Space is bound to the jump action by default, so the action must show the same edges as the
    // key.
    EXPECT_EQ(Button(n::kJump), (Reading{true, true, false}));
    Frame();
    EXPECT_EQ(Key(KeyCode::Space), (Reading{true, false, false})) << "down lasts one frame";
    Input::InjectKey(KeyCode::Space, false);
    Frame();
    EXPECT_EQ(Key(KeyCode::Space), (Reading{false, false, true}));
    EXPECT_EQ(Button(n::kJump), (Reading{false, false, true}));
    Frame();
    EXPECT_EQ(Key(KeyCode::Space), (Reading{false, false, false}));
}

TEST_F(InputTest, PressAndReleaseInsideOneFrameStillCounts)
{
    // The press and its release arrive in the same frame. The release is held back until the next
    // one, so code that polls the held state still sees the tap.
    Input::TapKey(KeyCode::Escape);
    Frame();
    EXPECT_EQ(Key(KeyCode::Escape), (Reading{true, true, false})) << "a tap reads as a one-frame hold";
    Frame();
    EXPECT_EQ(Key(KeyCode::Escape), (Reading{false, false, true}));
    Frame();
    EXPECT_EQ(Key(KeyCode::Escape), (Reading{false, false, false}));
}

TEST_F(InputTest, ReleaseAndPressAgainInsideOneFrameIsUpAndDown)
{
    Input::InjectMouseButton(0, true);
    Frame();
    // Here the button starts out held, so release and press both fit in a single frame: it ends
    // held, with the down and up edges both set.
    Input::InjectMouseButton(0, false);
    Input::InjectMouseButton(0, true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, ActionStaysHeldWhileAnyOfItsSourcesIs)
{
    Input::InjectKey(KeyCode::C, true);
    Input::InjectKey(KeyCode::LeftControl, true);
    Frame();
    // Both keys feed the crouch action. Letting go of one must give no up edge while the other is
    // down; the edge comes with the last release.
    Input::InjectKey(KeyCode::C, false);
    Frame();
    EXPECT_EQ(Button(n::kCrouch), (Reading{true, false, false})) << "ctrl still holds it";
    Input::InjectKey(KeyCode::LeftControl, false);
    Frame();
    EXPECT_EQ(Button(n::kCrouch), (Reading{false, false, true}));
}

// The keys held together, the axis to read and the raw value expected from it.
struct AxisCase
{
    std::vector<KeyCode> held;
    const char* axis;
    float raw;
};

class AxisFromKeys : public InputTest, public ::testing::WithParamInterface<AxisCase>
{
};

TEST_P(AxisFromKeys, RawAxisIsTheSumOfHeldKeysClamped)
{
    for (KeyCode k : GetParam().held)
    {
        Input::InjectKey(k, true);
    }
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(GetParam().axis), GetParam().raw);
}

// Opposite keys cancel, -1 + 1 = 0. D with the right arrow adds up to 2 and is clamped to 1. The
// last row checks that a vertical key does not leak into the horizontal axis.
INSTANTIATE_TEST_SUITE_P(Keys, AxisFromKeys,
                         ::testing::Values(AxisCase{{}, n::kHorizontal, 0.0f},
                                           AxisCase{{KeyCode::D}, n::kHorizontal, 1.0f},
                                           AxisCase{{KeyCode::A}, n::kHorizontal, -1.0f},
                                           AxisCase{{KeyCode::LeftArrow}, n::kHorizontal, -1.0f},
                                           AxisCase{{KeyCode::A, KeyCode::D}, n::kHorizontal, 0.0f},
                                           AxisCase{{KeyCode::D, KeyCode::RightArrow}, n::kHorizontal, 1.0f},
                                           AxisCase{{KeyCode::W}, n::kVertical, 1.0f},
                                           AxisCase{{KeyCode::DownArrow}, n::kVertical, -1.0f},
                                           AxisCase{{KeyCode::W}, n::kHorizontal, 0.0f}));

TEST_F(InputTest, SmoothedAxisEasesInAndOutAndTurnsRoundFromRest)
{
    Input::InjectKey(KeyCode::D, true);
    Frame();
    // Sensitivity is a rate per second, so one frame moves the smoothed axis by the rate times the
    // step, while the raw axis jumps straight to 1.
    const float perFrame = InputSystem::kAxisSensitivity * kStep;
    EXPECT_NEAR(Input::GetAxis(n::kHorizontal), perFrame, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(n::kHorizontal), 1.0f);
    // Long enough for the smoothed value to arrive at 1, and the near-exact comparison shows that
    // it stops there instead of overshooting.
    engine.Frames(30, kStep);
    EXPECT_FLOAT_EQ(Input::GetAxis(n::kHorizontal), 1.0f);

    Input::InjectKey(KeyCode::D, false);
    Frame();
    // With no key held the axis falls back towards 0 at its own rate, kAxisGravity.
    EXPECT_NEAR(Input::GetAxis(n::kHorizontal), 1.0f - InputSystem::kAxisGravity * kStep, 1e-5f);
    Input::InjectKey(KeyCode::A, true);
    Frame();
    // The axis was still at its eased-down value from the frame before. Turning round drops that
    // remainder first, so the result is one step below 0 and not one step below the old value.
    EXPECT_NEAR(Input::GetAxis(n::kHorizontal), -perFrame, 1e-5f) << "reversing starts from 0";
}

TEST_F(InputTest, MouseMotionIsPerFrameAndScaled)
{
    Input::InjectMouseMotion({10.0f, -4.0f});
    Input::InjectMouseMotion({5.0f, 0.0f});
    Frame();
    // Motion reported within a frame is added up and scaled by 0.1: (10 + 5) * 0.1 = 1.5, and -4 *
    // 0.1 = -0.4 for Y. The smoothed read gives the full value at once, so mouse axes are not
    // eased.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(n::kMouseX), 1.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis(n::kMouseY), -0.4f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(n::kMouseX), 0.0f) << "motion does not carry into the next frame";
}

TEST_F(InputTest, WheelNotchIsAOneFramePressAndAnAxis)
{
    Input::InjectWheel(1.0f);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown(n::kNextWeapon));
    EXPECT_FALSE(Input::GetButtonDown(n::kPreviousWeapon));
    // One notch reads as 0.1 on the axis and also as a press of the next weapon action. With no
    // release to wait for, both are over a frame later.
    EXPECT_FLOAT_EQ(Input::GetAxis(n::kMouseScrollWheel), 0.1f);
    Frame();
    EXPECT_FALSE(Input::GetButton(n::kNextWeapon));
    EXPECT_FLOAT_EQ(Input::GetAxis(n::kMouseScrollWheel), 0.0f);
}

TEST_F(InputTest, GamepadTriggerFiresPastHalfWayAndSticksHaveADeadZone)
{
    // 0.4 is short of the trigger's half-way point and 0.1 lies inside the stick's dead zone, so
    // neither registers. The second pair, 0.9 and -1, passes both limits, and full deflection
    // still reads as exactly -1.
    Input::InjectGamepadAxis(GamepadAxis::RightTrigger, 0.4f);
    Input::InjectGamepadAxis(GamepadAxis::LeftX, 0.1f);
    Frame();
    EXPECT_FALSE(Input::GetButton(n::kFire1));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(n::kHorizontal), 0.0f);
    Input::InjectGamepadAxis(GamepadAxis::RightTrigger, 0.9f);
    Input::InjectGamepadAxis(GamepadAxis::LeftX, -1.0f);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown(n::kFire1));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(n::kHorizontal), -1.0f);
    Input::InjectGamepadAxis(GamepadAxis::RightTrigger, 0.0f);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp(n::kFire1));
}

TEST_F(InputTest, RebindingMovesAnActionToOtherInputs)
{
    // An empty string means success; otherwise the result is the error text. The new list replaces
    // the old binding as a whole instead of adding to it.
    ASSERT_EQ(Input::Rebind(n::kFire1, "k, gamepad:a"), "");
    Input::InjectMouseButton(0, true);
    Frame();
    EXPECT_FALSE(Input::GetButton(n::kFire1)) << "the old binding is gone";
    // The mouse button is still down in this frame, so the down edge read next can come only from
    // K.
    Input::InjectKey(KeyCode::K, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown(n::kFire1));
    EXPECT_EQ(Input::bindings().FormatOne(n::kFire1), "Fire1=k,gamepad:a");
}

// A token list that must be refused, with the exact message expected for it.
struct BadBinding
{
    const char* tokens;
    const char* error;
};

class RebindErrors : public InputTest, public ::testing::WithParamInterface<BadBinding>
{
};

TEST_P(RebindErrors, BadTokensAreRefusedAndChangeNothing)
{
    EXPECT_EQ(Input::Rebind(n::kJump, GetParam().tokens), GetParam().error);
    // The binding must be untouched after a refusal. "space,gamepad:zz" starts with a valid token,
    // so applying tokens as they are read would leave just "Jump=space".
    EXPECT_EQ(Input::bindings().FormatOne(n::kJump), "Jump=space,gamepad:a");
}

// The rows cover an unknown name, an unknown name after a valid one, a factor on a key, which is
// not analog, and a factor that is not a number.
INSTANTIATE_TEST_SUITE_P(
    Tokens, RebindErrors,
    ::testing::Values(BadBinding{"mouse9", "unknown input \"mouse9\""},
                      BadBinding{"space,gamepad:zz", "unknown input \"gamepad:zz\""},
                      BadBinding{"d*2", "\"d*2\": only analog inputs take a factor"},
                      BadBinding{"mousex*fast", "bad factor in \"mousex*fast\" (expected NAME*NUMBER)"}));

TEST_F(InputTest, SettingsTextLoadsReportsBadLinesAndFormatsBack)
{
    InputBindings b = InputBindings::Defaults();
    const std::vector<std::string> errors = b.Load("# keys\n"
                                                   "Fire1=mouse0,gamepad:righttrigger\n"
                                                   "Jump=spacebar\n"
                                                   "Horizontal = +l, -j, -gamepad:leftx*0.5\n"
                                                   "oops\n",
                                                   "input.cfg");
    EXPECT_EQ(errors, (std::vector<std::string>{"input.cfg:3: Jump: unknown input \"spacebar\"",
                                                "input.cfg:5: expected NAME=INPUTS, got \"oops\""}));
    // Formatting drops the spaces but keeps signs, order and factor.
    EXPECT_EQ(b.FormatOne("Horizontal"), "Horizontal=+l,-j,-gamepad:leftx*0.5");
    EXPECT_EQ(b.FormatOne("Jump"), "Jump=space,gamepad:a") << "a bad line keeps the old binding";

    // Starts without the defaults, so a binding missing from the formatted text would show up as a
    // difference in the last comparison.
    InputBindings again;
    EXPECT_TRUE(again.Load(b.Format(), "copy").empty());
    EXPECT_EQ(again.Format(), b.Format());
}

TEST_F(InputTest, ClearAllLetsGoOfEverything)
{
    Input::InjectKey(KeyCode::W, true);
    Input::InjectMouseButton(0, true);
    Input::SetVirtualAxis(n::kMouseX, 3.0f);
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    Input::ClearAll();
    // No frame runs between clearing and this check: the held state goes and the up edge appears
    // immediately, unlike injected input.
    EXPECT_EQ(Key(KeyCode::W), (Reading{false, false, true})) << "at once";
    EXPECT_FALSE(Input::GetButton(n::kFire1));
    Frame();
    EXPECT_EQ(Key(KeyCode::W), (Reading{false, false, false})) << "no key stays held without a release";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(n::kVertical), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(n::kMouseX), 0.0f);
    Input::InjectKey(KeyCode::W, false); // the device's late release
    Frame();
    // The key was already let go by the clear, so the late release must not produce a second up
    // edge.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(InputTest, BotPressesActionsByName)
{
    Input::SetVirtualButton(n::kJump, true);
    // The axis is set by name with no device behind it, and the raw read returns the fraction as
    // given instead of rounding it to -1.
    Input::SetVirtualAxis(n::kHorizontal, -0.5f);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown(n::kJump));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(n::kHorizontal), -0.5f);
    Input::SetVirtualButton(n::kJump, false);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp(n::kJump));
}

TEST_F(InputTest, UnknownNameReadsAsNothingAndIsReportedOnce)
{
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire3"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Fire3"), 0.0f);
    EXPECT_TRUE(Log::RecentContains("no axis or button named \"Fire3\""));
    // Emptying the recent log is what makes the next check meaningful. The name is then asked for
    // through a different call, so the one report per name holds across the kinds of query.
    Log::ClearRecent();
    Input::GetButtonDown("Fire3");
    EXPECT_FALSE(Log::RecentContains("Fire3"));
}

TEST_F(InputTest, PointerIsInBottomLeftPixels)
{
    Input::InjectWindowPointerPosition(10.0f, 20.0f);
    Input::InjectMouseButton(0, true);
    Frame();
    // The injected position counts y down from the top of the window, while the game reads it up
    // from the bottom: 20 from the top becomes height - 20.
    EXPECT_EQ(Input::mousePosition(), Vector2(10.0f, static_cast<float>(Screen::height()) - 20.0f));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::InjectMouseButton(0, false);
    Frame();
    // Mouse button 0 doubles as a touch. An ended touch stays listed for one frame so that its
    // last phase can be read, and is gone in the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace
} // namespace mordane::test

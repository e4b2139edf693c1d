#pragma once
// What the game reads of the player's input, and how devices feed it. Every read is of this
// frame: the input system latches device reports at the start of each frame, so a component
// sees the same answers for the whole frame. Headless runs, the console and bots feed the same
// state as the desktop's devices do.
//
// Pixels: the pointer lives in screen pixels with the origin at the BOTTOM-LEFT corner and y up
// (the UI lays out in the same pixels). The desktop converts its window's top-left positions with
// InjectWindowPointerPosition.
#include "engine/core/math.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_bindings.h"
#include "engine/input/key_code.h"

#include <string>

namespace mordane
{

enum class TouchPhase : unsigned char
{
    Began,
    Moved,
    Stationary,
    Ended,
};

// The pointer as a touch: touch 0 is mouse button 0 while it is down (or went up this frame).
struct Touch
{
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Stationary;
};

class Input
{
  public:
    // ---- reading (this frame) ----
    // Smoothed: the key part eases in and out at InputSystem::kAxisSensitivity a second.
    static float GetAxis(const std::string& name);
    // Keys give exactly -1, 0 or 1; mouse axes are this frame's motion times their factor.
    static float GetAxisRaw(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Buttons 0 (left), 1 (right), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Wheel notches this frame, up positive (in y).
    static Vector2 mouseScrollDelta();

    static int touchCount();
    static Touch GetTouch(int index);

    // ---- feeding (any time; read from the next frame on) ----
    static void InjectKey(KeyCode key, bool down);
    static void InjectMouseButton(int button, bool down);
    // Relative motion in pixels, x right, y UP (negate a window's downward y).
    static void InjectMouseMotion(const Vector2& deltaPixels);
    // Bottom-left origin, y up.
    static void InjectPointerPosition(const Vector2& pixels);
    // Top-left origin, y down, as windows report it; converted with the screen height.
    static void InjectWindowPointerPosition(float x, float yDown);
    // Moves the pointer to `pixels` and reports the motion it took (a drag by hand).
    static void InjectPointerMoveTo(const Vector2& pixels);
    static void InjectWheel(float notches);
    static void InjectGamepadButton(GamepadButton button, bool down);
    static void InjectGamepadAxis(GamepadAxis axis, float value);
    // A press and a release for one frame, as the console's `key` does.
    static void TapKey(KeyCode key);

    // A bot presses actions by name, past the bindings; they add to what the devices do.
    static void SetVirtualButton(const std::string& name, bool down);
    static void SetVirtualAxis(const std::string& name, float value);

    // Focus loss: nothing stays pressed, no motion carries over, virtual values clear.
    static void ClearAll();

    // While held (a full-screen ad is up), keys, buttons and axes read as idle to the game; the
    // pointer and the mouse buttons still reach the UI. One hold a game session.
    static void HoldGameplay(bool held);
    static bool gameplayHeld();

    // ---- bindings ----
    static InputBindings& bindings();
    // Binds `name` to comma-separated tokens ("mouse0,gamepad:righttrigger"); "" or the reason.
    static std::string Rebind(const std::string& name, const std::string& tokens);
};

} // namespace mordane

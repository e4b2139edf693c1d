#pragma once
// Raw device state as the devices report it, and the copy of it the frame reads. Devices (the
// desktop's events, the console, tests, a bot) write at any time; Latch() at the start of each
// frame turns what happened since the last frame into this frame's held/down/up answers.
#include "engine/core/math.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_source.h"
#include "engine/input/key_code.h"

#include <array>
#include <map>
#include <string>

namespace mordane
{

// One on/off input. A press and a release inside one frame still counts: that frame reads it
// down and held, the next frame reads it up.
struct DigitalInput
{
    bool held = false; // this frame
    bool down = false; // pressed since the last frame
    bool up = false;   // let go since the last frame

    void Press();
    void Release();
    void Latch();
    void Clear();

  private:
    bool raw_ = false;
    int presses_ = 0;
    int releases_ = 0;
};

class InputState
{
  public:
    // ---- what devices report ----
    void SetKey(KeyCode key, bool down);
    void SetMouseButton(int button, bool down);
    // Relative motion in pixels, x right and y UP; adds up until the next frame.
    void AddMouseMotion(const Vector2& delta);
    // Absolute pointer position in screen pixels, origin at the BOTTOM-LEFT corner, y up.
    void SetPointerPosition(const Vector2& position);
    // Wheel notches, up positive; each notch is also a one-frame press of wheelup / wheeldown.
    void AddWheel(float notches);
    void SetGamepadButton(GamepadButton button, bool down);
    // Sticks -1..1 (y up), triggers 0..1. Crossing half way presses its direction as a button.
    void SetGamepadAxis(GamepadAxis axis, float value);
    // A bot presses actions by name; they add to whatever the bindings read.
    void SetVirtualButton(const std::string& name, bool down);
    void SetVirtualAxis(const std::string& name, float value);

    // Start of a frame: this frame's answers from what happened since the last one.
    void Latch();
    // Nothing stays pressed (focus loss): every input lets go, motion and virtual values clear.
    // Queries at once read nothing held or down; what was held reads up until the next frame.
    void Clear();

    // ---- this frame's answers ----
    const DigitalInput& key(KeyCode key) const { return keys_[static_cast<std::size_t>(key)]; }
    const DigitalInput& mouseButton(int button) const;
    const DigitalInput& gamepadButton(GamepadButton b) const
    {
        return padButtons_[static_cast<std::size_t>(b)];
    }
    // An axis pushed beyond half way in the direction `sign`, as a button.
    const DigitalInput& gamepadAxisButton(GamepadAxis axis, float sign) const;
    const DigitalInput& wheelButton(bool up) const { return up ? wheelUp_ : wheelDown_; }
    // nullptr when no bot has touched that name.
    const DigitalInput* virtualButton(const std::string& name) const;
    float gamepadAxis(GamepadAxis axis) const { return padAxes_[static_cast<std::size_t>(axis)]; }
    float virtualAxis(const std::string& name) const;
    bool hasVirtualAxis(const std::string& name) const { return virtualAxes_.contains(name); }
    const Vector2& mouseDelta() const { return mouseDelta_; }
    float wheel() const { return wheel_; }
    const Vector2& pointerPosition() const { return pointer_; }
    // Where the devices put the pointer since the last frame (not yet latched).
    const Vector2& rawPointerPosition() const { return rawPointer_; }
    bool anyKeyHeld() const;
    bool anyKeyDown() const;

  private:
    std::array<DigitalInput, kKeyCodeCount> keys_{};
    std::array<DigitalInput, kMouseButtonCount> mouseButtons_{};
    std::array<DigitalInput, kGamepadButtonCount> padButtons_{};
    std::array<DigitalInput, kGamepadAxisCount> padAxisPlus_{};
    std::array<DigitalInput, kGamepadAxisCount> padAxisMinus_{};
    DigitalInput wheelUp_;
    DigitalInput wheelDown_;
    std::map<std::string, DigitalInput> virtualButtons_;
    std::map<std::string, float> virtualAxes_;

    std::array<float, kGamepadAxisCount> rawPadAxes_{};
    std::array<float, kGamepadAxisCount> padAxes_{};
    Vector2 rawMouseDelta_{0.0f};
    Vector2 mouseDelta_{0.0f};
    float rawWheel_ = 0.0f;
    float wheel_ = 0.0f;
    Vector2 rawPointer_{0.0f};
    Vector2 pointer_{0.0f};
};

} // namespace mordane

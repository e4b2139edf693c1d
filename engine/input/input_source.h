#pragma once
// One thing a named axis or button listens to: a key, a mouse button, the wheel, mouse motion,
// a gamepad button or a gamepad axis. Written in the bindings file as a token:
//
//   d  leftshift  f5          keys (KeyCodeName)
//   mouse0 mouse1 mouse2      mouse buttons
//   wheelup wheeldown         one wheel notch, as a one-frame press
//   mousex mousey wheel       mouse motion and wheel, for axes only
//   gamepad:a gamepad:dpup    gamepad buttons
//   gamepad:leftx gamepad:righttrigger   gamepad axes (as a button: beyond half way)
//
// An axis reads a leading '+' or '-' as the direction a digital source pushes it (no sign is '+'),
// and '-' on an analog source inverts it; "*FACTOR" after an analog source scales it.
#include "engine/input/gamepad.h"
#include "engine/input/key_code.h"

#include <optional>
#include <string>
#include <string_view>

namespace mordane
{

enum class InputSourceKind : unsigned char
{
    Key,
    MouseButton,
    WheelUp,
    WheelDown,
    GamepadButton,
    GamepadAxis, // analog; as a button, held beyond kAnalogPressThreshold in its direction
    MouseX,      // analog: pixels moved this frame, right positive
    MouseY,      // analog: pixels moved this frame, up positive
    Wheel,       // analog: notches this frame, up positive
};

struct InputSource
{
    InputSourceKind kind = InputSourceKind::Key;
    int code = 0;       // KeyCode, mouse button, GamepadButton or GamepadAxis
    float sign = 1.0f;  // +1 or -1
    float scale = 1.0f; // analog sources only

    bool analog() const
    {
        return kind == InputSourceKind::GamepadAxis || kind == InputSourceKind::MouseX ||
               kind == InputSourceKind::MouseY || kind == InputSourceKind::Wheel;
    }
    // Mouse motion and wheel read per frame and are never clamped to -1..1.
    bool motion() const
    {
        return kind == InputSourceKind::MouseX || kind == InputSourceKind::MouseY ||
               kind == InputSourceKind::Wheel;
    }
    bool operator==(const InputSource&) const = default;

    static InputSource Key(KeyCode key, float sign = 1.0f)
    {
        return {InputSourceKind::Key, static_cast<int>(key), sign, 1.0f};
    }
    static InputSource Mouse(int button) { return {InputSourceKind::MouseButton, button, 1.0f, 1.0f}; }
    static InputSource Pad(GamepadButton button, float sign = 1.0f)
    {
        return {InputSourceKind::GamepadButton, static_cast<int>(button), sign, 1.0f};
    }
    static InputSource PadAxis(GamepadAxis axis, float sign = 1.0f, float scale = 1.0f)
    {
        return {InputSourceKind::GamepadAxis, static_cast<int>(axis), sign, scale};
    }
};

inline constexpr float kAnalogPressThreshold = 0.5f;
inline constexpr int kMouseButtonCount = 3;

// Parses one token; nullopt with `error` set ("unknown input \"mouse9\"") when it is not one.
std::optional<InputSource> ParseInputSource(std::string_view token, std::string& error);
// The token that parses back to `source`; `signed` writes '+' on digital sources (axes do).
std::string FormatInputSource(const InputSource& source, bool withSign);

} // namespace mordane

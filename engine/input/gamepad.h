#pragma once
// Gamepad buttons and axes, laid out as the common two-stick pad. Sticks read -1..1 with x to
// the right and y UP (the desktop flips its device's y); triggers read 0..1.
#include <optional>
#include <string_view>

namespace mordane
{

enum class GamepadButton : unsigned char
{
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

enum class GamepadAxis : unsigned char
{
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Count
};

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

// Names after "gamepad:" in the bindings file: "a", "leftshoulder", "dpup", "leftx", "righttrigger".
std::string_view GamepadButtonName(GamepadButton button);
std::string_view GamepadAxisName(GamepadAxis axis);
std::optional<GamepadButton> ParseGamepadButton(std::string_view name);
std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name);

} // namespace mordane

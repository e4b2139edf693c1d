/*
 * Converts gamepad buttons and axes to and from their text names. Both directions share one table
 * for buttons and one for axes, indexed by enum value.
 */
#include "engine/input/gamepad.h"

#include <array>

namespace mordane
{
namespace
{
// The order must follow GamepadButton: "dpup" is entry 11, as DpadUp is 11. A missing last entry
// would still compile and leave an empty name.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
};
constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
};
} // namespace

std::string_view GamepadButtonName(GamepadButton button)
{
    const auto i = static_cast<std::size_t>(button);
    // Count and other out-of-range values give an empty name instead of reading past the table.
    return i < kButtonNames.size() ? kButtonNames[i] : std::string_view{};
}

std::string_view GamepadAxisName(GamepadAxis axis)
{
    const auto i = static_cast<std::size_t>(axis);
    return i < kAxisNames.size() ? kAxisNames[i] : std::string_view{};
}

// Matching is exact and case-sensitive; an unknown name gives nullopt.
std::optional<GamepadButton> ParseGamepadButton(std::string_view name)
{
    for (std::size_t i = 0; i < kButtonNames.size(); ++i)
    {
        if (kButtonNames[i] == name)
        {
            return static_cast<GamepadButton>(i);
        }
    }
    return std::nullopt;
}

std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name)
{
    for (std::size_t i = 0; i < kAxisNames.size(); ++i)
    {
        if (kAxisNames[i] == name)
        {
            return static_cast<GamepadAxis>(i);
        }
    }
    return std::nullopt;
}

} // namespace mordane

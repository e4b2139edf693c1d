/*
 * Maps key codes to names and back. Both directions share one table indexed by the numeric value
 * of KeyCode. A second table adds spellings that only parsing accepts, so a key parsed from an
 * alias is still reported under its main name.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace mordane
{
namespace
{

// The position is the key code, so the order must match the KeyCode enum exactly; a name inserted
// in one place only would shift the keys after it.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "space",
    "escape",
    "return",
    "tab",
    "backspace",
    "backquote",
    "minus",
    "equals",
    "leftbracket",
    "rightbracket",
    "semicolon",
    "quote",
    "comma",
    "period",
    "slash",
    "backslash",
    "leftshift",
    "rightshift",
    "leftctrl",
    "rightctrl",
    "leftalt",
    "rightalt",
    "up",
    "down",
    "left",
    "right",
    "insert",
    "delete",
    "home",
    "end",
    "pageup",
    "pagedown",
    "f1",
    "f2",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "f10",
    "f11",
    "f12",
};

// Other spellings people type at the console.
constexpr std::array<std::pair<std::string_view, KeyCode>, 10> kAliases = {{
    {"esc", KeyCode::Escape},
    {"back", KeyCode::Escape},
    {"enter", KeyCode::Return},
    {"shift", KeyCode::LeftShift},
    {"ctrl", KeyCode::LeftControl},
    {"control", KeyCode::LeftControl},
    {"alt", KeyCode::LeftAlt},
    {"leftcontrol", KeyCode::LeftControl},
    {"rightcontrol", KeyCode::RightControl},
    {"`", KeyCode::BackQuote},
}};

} // namespace

std::string_view KeyCodeName(KeyCode key)
{
    const auto index = static_cast<std::size_t>(key);
    // Count and larger values fall outside the table and give an empty view.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<KeyCode> ParseKeyCode(std::string_view name)
{
    std::string lower(name);
    for (char& ch : lower)
    {
        // The cast to unsigned char matters: std::tolower is undefined for negative values other
        // than EOF.
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    if (lower.empty())
    {
        return std::nullopt;
    }
    // Starts at 1 so that no name parses to None.
    for (std::size_t i = 1; i < kNames.size(); ++i)
    {
        if (kNames[i] == lower)
        {
            return static_cast<KeyCode>(i);
        }
    }
    // "Ctrl" is lowered to "ctrl", misses the main table and ends here as LeftControl, which
    // KeyCodeName calls "leftctrl".
    for (const auto& [alias, key] : kAliases)
    {
        if (alias == lower)
        {
            return key;
        }
    }
    return std::nullopt;
}

} // namespace mordane

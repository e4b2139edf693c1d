#pragma once
// Keyboard keys, by what is printed on them. Escape is also the back key of the menus.
#include <optional>
#include <string>
#include <string_view>

namespace mordane
{

enum class KeyCode : unsigned char
{
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    BackQuote,
    Minus,
    Equals,
    LeftBracket,
    RightBracket,
    Semicolon,
    Quote,
    Comma,
    Period,
    Slash,
    Backslash,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The lower-case name used by the bindings file and the console: "a", "7", "space", "escape",
// "leftshift", "up", "f5" ... Empty for None.
std::string_view KeyCodeName(KeyCode key);
// The inverse, case-insensitive; "esc", "enter", "ctrl" and "shift" are accepted as well.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

} // namespace mordane

/*
 * Maps SDL's keys, mouse buttons and gamepad controls to the engine's own, as pure lookups with no
 * state. Runs that both sides number in the same order are converted by offset or index, and the
 * rest by table or switch. Whatever the engine has no name for comes back as nullopt, or as -1 for
 * mouse buttons, and the caller has to test for that before injecting anything.
 */
#include "app/desktop/key_table.h"

#include <array>

namespace mordane
{
namespace
{
// One pair of the lookup table. Several scancodes may lead to one key, as Return and the keypad's
// Enter do, but a scancode listed twice would only ever use its first entry.
struct KeyEntry
{
    SDL_Scancode scancode;
    KeyCode key;
};

// Letters, digits and F-keys run in order in both tables; the rest is listed one by one.
constexpr KeyEntry kOtherKeys[] = {
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
};

// The distance of a value from the start of its run, which can then be added to the start of the
// other enum's run.
template <class E> constexpr int Offset(E value, E first)
{
    return static_cast<int>(value) - static_cast<int>(first);
}
} // namespace

// Works from scancodes, which name the position of a key and not the letter printed on it, so
// bindings keep their place on other keyboard layouts.
std::optional<KeyCode> KeyFromScancode(SDL_Scancode scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    {
        // C lies 2 after A in SDL, so it becomes KeyCode::A + 2. This holds only while KeyCode
        // keeps its letters consecutive and in alphabetical order.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + Offset(scancode, SDL_SCANCODE_A));
    }
    // SDL runs 1..9 then 0; the engine 0..9.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    {
        // The run starts at Alpha1, not Alpha0: the 5 key has offset 4 and gives Alpha1 + 4, which
        // is Alpha5.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + Offset(scancode, SDL_SCANCODE_1));
    }
    if (scancode == SDL_SCANCODE_0)
    {
        return KeyCode::Alpha0;
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + Offset(scancode, SDL_SCANCODE_F1));
    }
    for (const KeyEntry& e : kOtherKeys)
    {
        if (e.scancode == scancode)
        {
            return e.key;
        }
    }
    // Keys in no run and not in the table, F13 for instance, end up here and are ignored by the
    // input feed.
    return std::nullopt;
}

// SDL numbers the buttons left, middle, right, while the engine puts right before middle, so
// subtracting one would swap the last two. Side buttons give -1.
int MouseButtonFromSdl(int sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

std::optional<GamepadButton> GamepadButtonFromSdl(SDL_GameControllerButton button)
{
    // The position in this array is SDL's button number, so an entry inserted or moved would shift
    // the meaning of those after it.
    static constexpr std::array<GamepadButton, kGamepadButtonCount> kButtons = {
        GamepadButton::A,
        GamepadButton::B,
        GamepadButton::X,
        GamepadButton::Y,
        GamepadButton::Back,
        GamepadButton::Guide,
        GamepadButton::Start,
        GamepadButton::LeftStick,
        GamepadButton::RightStick,
        GamepadButton::LeftShoulder,
        GamepadButton::RightShoulder,
        GamepadButton::DpadUp,
        GamepadButton::DpadDown,
        GamepadButton::DpadLeft,
        GamepadButton::DpadRight,
    };
    // SDL's first fifteen buttons come in the engine's order; paddles and the touchpad have no name.
    const int index = static_cast<int>(button);
    // SDL's invalid button is -1, so the lower bound matters as much as the upper one before the
    // value is used as an index.
    if (index < 0 || index >= kGamepadButtonCount)
    {
        return std::nullopt;
    }
    return kButtons[static_cast<std::size_t>(index)];
}

// The input feed handles both sticks itself, to apply a round dead zone, and calls this for the
// remaining axes, which in practice means the triggers.
std::optional<GamepadAxis> GamepadAxisFromSdl(SDL_GameControllerAxis axis)
{
    switch (axis)
    {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return GamepadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

} // namespace mordane

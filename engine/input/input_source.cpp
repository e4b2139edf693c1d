/*
 * Converts a single binding token to an InputSource and back. The parser peels the token from the
 * outside in: first the sign, then the factor after '*', and what is left is matched as an input
 * name, with key names tried last. The formatter puts the same parts back in the same order, and
 * leaves out a factor of 1. A failed parse returns nullopt and puts a message in `error` that
 * quotes the token as it was typed.
 */
#include "engine/input/input_source.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace mordane
{
namespace
{
constexpr std::string_view kGamepadPrefix = "gamepad:";

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& ch : out)
    {
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values.
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return out;
}

bool ParseFactor(std::string_view text, float& out)
{
    // std::from_chars for float is in libstdc++ 11+.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The number must fill the whole text, so "0.1x" fails, and so does nothing at all after '*'.
    // The isfinite test is there because from_chars also accepts "inf" and "nan". Negative factors
    // pass.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}
} // namespace

std::optional<InputSource> ParseInputSource(std::string_view token, std::string& error)
{
    InputSource s;
    std::string_view body = token;
    // Only one sign is taken off. For "-mousey*0.5" this leaves "mousey*0.5" with sign -1, and the
    // next step leaves "mousey" with scale 0.5.
    if (!body.empty() && (body.front() == '+' || body.front() == '-'))
    {
        s.sign = body.front() == '-' ? -1.0f : 1.0f;
        body.remove_prefix(1);
    }
    if (const std::size_t star = body.find('*'); star != std::string_view::npos)
    {
        if (!ParseFactor(body.substr(star + 1), s.scale))
        {
            error = "bad factor in \"" + std::string(token) + "\" (expected NAME*NUMBER)";
            return std::nullopt;
        }
        body = body.substr(0, star);
    }
    const std::string name = Lower(body);
    bool known = true;
    if (name == "mouse0" || name == "mouse1" || name == "mouse2")
    {
        s.kind = InputSourceKind::MouseButton;
        // The last character gives the button index: '2' - '0' is 2. The names matched above keep
        // it below kMouseButtonCount.
        s.code = name.back() - '0';
    }
    else if (name == "wheelup")
    {
        s.kind = InputSourceKind::WheelUp;
    }
    else if (name == "wheeldown")
    {
        s.kind = InputSourceKind::WheelDown;
    }
    else if (name == "mousex")
    {
        s.kind = InputSourceKind::MouseX;
    }
    else if (name == "mousey")
    {
        s.kind = InputSourceKind::MouseY;
    }
    else if (name == "wheel")
    {
        s.kind = InputSourceKind::Wheel;
    }
    else if (name.starts_with(kGamepadPrefix))
    {
        // This view points into `name`, so `name` has to outlive it.
        const std::string_view part = std::string_view(name).substr(kGamepadPrefix.size());
        // Buttons are tried before axes, so a word known to both would be read as a button.
        if (auto button = ParseGamepadButton(part))
        {
            s.kind = InputSourceKind::GamepadButton;
            s.code = static_cast<int>(*button);
        }
        else if (auto axis = ParseGamepadAxis(part))
        {
            s.kind = InputSourceKind::GamepadAxis;
            s.code = static_cast<int>(*axis);
        }
        else
        {
            known = false;
        }
    }
    else if (auto key = ParseKeyCode(name))
    {
        s.kind = InputSourceKind::Key;
        s.code = static_cast<int>(*key);
    }
    else
    {
        known = false;
    }
    if (!known)
    {
        error = "unknown input \"" + std::string(token) + "\"";
        return std::nullopt;
    }
    // This has to wait until the kind is known. A factor of exactly 1 cannot be told from no
    // factor, so "space*1" passes this test and "space*2" fails it.
    if (!s.analog() && s.scale != 1.0f)
    {
        error = "\"" + std::string(token) + "\": only analog inputs take a factor";
        return std::nullopt;
    }
    return s;
}

std::string FormatInputSource(const InputSource& s, bool withSign)
{
    std::string out;
    // A minus is written whatever `withSign` says, since dropping it would change the source. A
    // positive analog source gets no '+', even on an axis.
    if (s.sign < 0.0f)
    {
        out = "-";
    }
    else if (withSign && !s.analog())
    {
        out = "+";
    }
    switch (s.kind)
    {
    case InputSourceKind::Key:
        out += KeyCodeName(static_cast<KeyCode>(s.code));
        break;
    case InputSourceKind::MouseButton:
        out += "mouse" + std::to_string(s.code);
        break;
    case InputSourceKind::WheelUp:
        out += "wheelup";
        break;
    case InputSourceKind::WheelDown:
        out += "wheeldown";
        break;
    case InputSourceKind::GamepadButton:
        out +=
            std::string(kGamepadPrefix) + std::string(GamepadButtonName(static_cast<GamepadButton>(s.code)));
        break;
    case InputSourceKind::GamepadAxis:
        out += std::string(kGamepadPrefix) + std::string(GamepadAxisName(static_cast<GamepadAxis>(s.code)));
        break;
    case InputSourceKind::MouseX:
        out += "mousex";
        break;
    case InputSourceKind::MouseY:
        out += "mousey";
        break;
    case InputSourceKind::Wheel:
        out += "wheel";
        break;
    }
    if (s.analog() && s.scale != 1.0f)
    {
        // A stream prints 0.1 as "0.1", where std::to_string would give "0.100000". It keeps six
        // significant digits, so a longer factor is rounded.
        std::ostringstream factor;
        factor << s.scale;
        out += "*" + factor.str();
    }
    return out;
}

} // namespace mordane

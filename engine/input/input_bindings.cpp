/*
 * Holds which inputs drive each named axis and button, fills in the default set, and converts the
 * table to and from text. Load splits a text into lines and passes each binding to SetFromText,
 * which parses the whole token list before it replaces an entry through Set. Format goes the other
 * way through FormatOne and FormatList. The table is a sorted map, so listings come out in name
 * order whatever the order of binding.
 */
#include "engine/input/input_bindings.h"

#include "engine/input/input_names.h"

#include <sstream>

namespace mordane
{
namespace
{
using S = InputSource;
namespace n = input_names;

// Mouse motion reads in pixels; a tenth of that per pixel keeps look speeds in small numbers.
constexpr float kMouseLookPerPixel = 0.1f;
// One wheel notch moves the scroll-wheel axis by this much.
constexpr float kWheelPerNotch = 0.1f;

// Strips '\r' as well, so text with Windows line ends parses like any other. Spaces inside stay,
// as names such as "Mouse X" need them.
std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
    {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Blank items are skipped, so "q,,e" gives two sources, and blank text gives an empty list, which
// counts as success and unbinds the name. On a bad token `out` keeps the sources read before it,
// so a caller must drop it on false.
bool ParseList(const std::string& tokens, std::vector<InputSource>& out, std::string& error)
{
    out.clear();
    std::stringstream list(tokens);
    std::string token;
    while (std::getline(list, token, ','))
    {
        token = Trim(token);
        if (token.empty())
        {
            continue;
        }
        auto source = ParseInputSource(token, error);
        if (!source)
        {
            return false;
        }
        out.push_back(*source);
    }
    return true;
}
} // namespace

InputBindings InputBindings::Defaults()
{
    InputBindings b;
    // Opposite keys cancel because an axis sums its sources: D gives +1, A gives -1, both together
    // 0.
    b.Set(n::kHorizontal, {S::Key(KeyCode::D), S::Key(KeyCode::A, -1), S::Key(KeyCode::RightArrow),
                           S::Key(KeyCode::LeftArrow, -1), S::PadAxis(GamepadAxis::LeftX)});
    b.Set(n::kVertical, {S::Key(KeyCode::W), S::Key(KeyCode::S, -1), S::Key(KeyCode::UpArrow),
                         S::Key(KeyCode::DownArrow, -1), S::PadAxis(GamepadAxis::LeftY)});
    // The braces fill kind, code, sign and scale in that order; 30 pixels of motion read as 30 *
    // 0.1 = 3.
    b.Set(n::kMouseX,
          {{InputSourceKind::MouseX, 0, 1.0f, kMouseLookPerPixel}, S::PadAxis(GamepadAxis::RightX)});
    b.Set(n::kMouseY,
          {{InputSourceKind::MouseY, 0, 1.0f, kMouseLookPerPixel}, S::PadAxis(GamepadAxis::RightY)});
    b.Set(n::kMouseScrollWheel, {{InputSourceKind::Wheel, 0, 1.0f, kWheelPerNotch}});

    b.Set(n::kFire1, {S::Mouse(0), S::PadAxis(GamepadAxis::RightTrigger)});
    b.Set(n::kFire2, {S::Mouse(1), S::PadAxis(GamepadAxis::LeftTrigger)});
    b.Set(n::kJump, {S::Key(KeyCode::Space), S::Pad(GamepadButton::A)});
    b.Set(n::kCrouch, {S::Key(KeyCode::C), S::Key(KeyCode::LeftControl), S::Key(KeyCode::RightControl),
                       S::Pad(GamepadButton::B)});
    b.Set(n::kRun,
          {S::Key(KeyCode::LeftShift), S::Key(KeyCode::RightShift), S::Pad(GamepadButton::LeftStick)});
    b.Set(n::kReload, {S::Key(KeyCode::R), S::Pad(GamepadButton::X)});
    b.Set(n::kNextWeapon, {S::Key(KeyCode::E),
                           {InputSourceKind::WheelUp, 0, 1.0f, 1.0f},
                           S::Pad(GamepadButton::RightShoulder)});
    b.Set(n::kPreviousWeapon, {S::Key(KeyCode::Q),
                               {InputSourceKind::WheelDown, 0, 1.0f, 1.0f},
                               S::Pad(GamepadButton::LeftShoulder)});
    b.Set(n::kGrenade, {S::Key(KeyCode::G), S::Pad(GamepadButton::Y)});
    b.Set(n::kMedikit, {S::Key(KeyCode::H), S::Pad(GamepadButton::DpadDown)});
    b.Set(n::kUse, {S::Key(KeyCode::F), S::Pad(GamepadButton::DpadUp)});
    return b;
}

// Null means the name is not in the table; an empty list means it is there but unbound. The
// pointer is into the table, so removing the name leaves it dangling.
const std::vector<InputSource>* InputBindings::Find(const std::string& name) const
{
    auto it = table_.find(name);
    return it == table_.end() ? nullptr : &it->second;
}

void InputBindings::Set(const std::string& name, std::vector<InputSource> sources)
{
    table_[name] = std::move(sources);
}

std::string InputBindings::SetFromText(const std::string& name, const std::string& tokens)
{
    if (Trim(name).empty())
    {
        return "a binding needs a name before '='";
    }
    std::vector<InputSource> sources;
    std::string error;
    // Parsing into a local list keeps the old binding when a token is bad.
    if (!ParseList(tokens, sources, error))
    {
        return error;
    }
    Set(Trim(name), std::move(sources));
    return {};
}

void InputBindings::Remove(const std::string& name)
{
    table_.erase(name);
}

std::vector<std::string> InputBindings::Names() const
{
    std::vector<std::string> out;
    for (const auto& [name, sources] : table_)
    {
        out.push_back(name);
    }
    return out;
}

std::vector<std::string> InputBindings::Load(const std::string& text, const std::string& origin)
{
    std::vector<std::string> errors;
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        // Blank and comment lines count too, so the number in an error matches the text.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos)
        {
            line.resize(hash);
        }
        line = Trim(line);
        if (line.empty())
        {
            continue;
        }
        // The first '=' splits the line, so a name cannot contain one. When a name comes twice,
        // its last good line wins.
        const auto eq = line.find('=');
        const std::string where = origin + ":" + std::to_string(number) + ": ";
        if (eq == std::string::npos)
        {
            errors.push_back(where + "expected NAME=INPUTS, got \"" + line + "\"");
            continue;
        }
        const std::string name = Trim(line.substr(0, eq));
        if (const std::string error = SetFromText(name, line.substr(eq + 1)); !error.empty())
        {
            errors.push_back(where + (name.empty() ? error : name + ": " + error));
        }
    }
    return errors;
}

// A missing name and an unbound one give the same text, the name and '=' with nothing after it.
std::string InputBindings::FormatOne(const std::string& name) const
{
    const auto* sources = Find(name);
    return name + "=" + (sources != nullptr ? FormatList(*sources) : std::string());
}

std::string InputBindings::FormatList(const std::vector<InputSource>& sources)
{
    // An axis (any source pushing negative, or any analog one) writes its signs.
    bool axis = false;
    // The whole list is scanned before writing, as one such source changes how the others are
    // written: in Horizontal, -a makes d come out as +d.
    for (const InputSource& s : sources)
    {
        axis = axis || s.sign < 0.0f || s.analog();
    }
    std::string out;
    for (std::size_t i = 0; i < sources.size(); ++i)
    {
        out += (i == 0 ? "" : ",") + FormatInputSource(sources[i], axis);
    }
    return out;
}

std::string InputBindings::Format() const
{
    std::string out;
    for (const auto& [name, sources] : table_)
    {
        out += FormatOne(name) + "\n";
    }
    return out;
}

} // namespace mordane

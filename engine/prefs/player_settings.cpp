/*
 * Routes settings calls to whichever keeper is installed, and converts window sizes to and from
 * text. The keeper is a borrowed pointer, null until Install, and reads, changes and size lists
 * check it before use.
 */
#include "engine/prefs/player_settings.h"

#include <cstdio>

namespace mordane
{
namespace
{
SettingsKeeper* installed = nullptr;
} // namespace

void PlayerSettings::Install(SettingsKeeper* keeper)
{
    installed = keeper;
}

SettingsKeeper* PlayerSettings::Installed()
{
    return installed;
}

std::optional<std::string> PlayerSettings::Get(const std::string& name)
{
    return installed != nullptr ? installed->Get(name) : std::nullopt;
}

std::string PlayerSettings::Set(const std::string& name, const std::string& value)
{
    if (installed == nullptr)
    {
        return "no settings are kept in this run";
    }
    return installed->Set(name, value);
}

std::vector<WindowSize> PlayerSettings::WindowSizes()
{
    return installed != nullptr ? installed->WindowSizes() : std::vector<WindowSize>{};
}

std::string PlayerSettings::FormatWindowSize(const WindowSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

bool PlayerSettings::ParseWindowSize(const std::string& text, WindowSize& out)
{
    int w = 0;
    int h = 0;
    char x = 0;
    char extra = 0;
    // Exactly three matches means nothing follows the height: "1280x720" gives 3, "1280x" gives 2
    // and "1280x720p" gives 4. Out is left alone on failure.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w <= 0 ||
        h <= 0)
    {
        return false;
    }
    out = {w, h};
    return true;
}

} // namespace mordane

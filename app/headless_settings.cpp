/*
 * Keeps a run's settings in one in-memory object, which Set changes and then passes on to the
 * engine and the player's look.
 */
#include "app/headless_settings.h"

namespace mordane
{

std::optional<std::string> HeadlessSettings::Get(const std::string& name) const
{
    return GetSetting(settings_, name);
}

std::string HeadlessSettings::Set(const std::string& name, const std::string& value)
{
    std::string why = ChangeSetting(settings_, name, value);
    // An empty reason means the change was accepted; a refused one reaches neither the engine nor
    // the look.
    if (why.empty())
    {
        ApplyToEngine(settings_, name);
        look_.Apply(settings_);
    }
    return why;
}

std::vector<WindowSize> HeadlessSettings::WindowSizes() const
{
    return WindowSizesThatFit(kDisplayWidth, kDisplayHeight);
}

std::vector<std::string> HeadlessSettings::Listing() const
{
    return SettingsListing(settings_,
                           "a headless run keeps its settings in memory, not in the settings file");
}

} // namespace mordane

// Kept apart from the settings file's reading and writing, which need nothing of a running engine
// (the fuzz target builds them alone).
#include "app/desktop/desktop_settings.h"
#include "engine/graphics/render_settings.h"
#include "engine/input/input.h"

namespace mordane
{

void ApplyToEngine(const DesktopSettings& settings, const std::string& name)
{
    if (name == "quality")
    {
        RenderSettings::qualityLevel = settings.quality;
    }
    else if (const std::vector<InputSource>* sources = settings.bindings.Find(name))
    {
        Input::bindings().Set(name, *sources);
    }
}

} // namespace mordane

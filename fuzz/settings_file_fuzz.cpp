// The desktop settings file as a hand edit might leave it: every line understood or named, and a
// file that reads cleanly writes back as the same settings.
#include "app/desktop/desktop_settings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    mordane::DesktopSettings read;
    const auto problems = mordane::ParseSettings(text, "settings.cfg", read);
    for (const std::string& problem : problems)
    {
        if (problem.rfind("settings.cfg:", 0) != 0)
        {
            __builtin_trap();
        }
    }
    if (problems.empty())
    {
        const std::string written = read.Format();
        mordane::DesktopSettings again;
        if (!mordane::ParseSettings(written, "written.cfg", again).empty() || again.Format() != written)
        {
            __builtin_trap(); // what the game writes it cannot read back
        }
    }
    return 0;
}

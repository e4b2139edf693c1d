// Level files as a designer's slip or a damaged disk might leave them: each must load or be
// refused with a message naming the file, and whatever loads must go through the winnability
// check (the walk grid) without a fault.
#include "content/level_layout.h"
#include "content/level_validation.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto layout = mordane::ParseLevelLayout(text, "level.json");
    if (!layout.ok())
    {
        if (layout.error().rfind("level.json:", 0) != 0)
        {
            __builtin_trap(); // a refusal that does not say where
        }
        return 0;
    }
    // Survival or one of the twenty missions, so every chapter's rules are walked.
    mordane::CheckLevelWinnable(layout.value(),
                                static_cast<int>(size % (mordane::Constants::kMissionCount + 1)));
    return 0;
}

/*
 * Stores the last text in a process-wide string and, when SDL's video is up, offers it to the
 * desktop too.
 */
#include "kits/platform/clipboard.h"

#include "engine/log/log.h"

#include <SDL2/SDL.h>

namespace mordane
{
namespace
{
std::string& Kept()
{
    static std::string text;
    return text;
}
} // namespace

void Clipboard::SetText(const std::string& text)
{
    Kept() = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    {
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0)
    {
        Log::Warning(std::string("The desktop's clipboard did not take the text: ") + SDL_GetError());
    }
}

const std::string& Clipboard::Text()
{
    return Kept();
}

// Empties only the kept copy; SDL's clipboard stays as it is.
void Clipboard::Clear()
{
    Kept().clear();
}

} // namespace mordane

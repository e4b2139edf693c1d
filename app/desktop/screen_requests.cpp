/*
 * Copies the window's size and mode into the engine's Screen, and logs the resolutions the game
 * requests without applying them.
 */
#include "app/desktop/screen_requests.h"

#include "engine/input/screen.h"
#include "engine/log/log.h"

#include <string>

namespace mordane
{
namespace
{
struct Request
{
    int width = 0;
    int height = 0;
    bool full = false;
    bool operator==(const Request&) const = default;
};
Request gLogged;
} // namespace

void MirrorScreen(int width, int height, bool fullscreen)
{
    Screen::SetSize(width, height);
    Screen::SetFullScreen(fullscreen);
}

void NoteResolutionRequest()
{
    const Request asked{Screen::requestedWidth(), Screen::requestedHeight(), Screen::requestedFullScreen()};
    // Only the last logged request is remembered, so asking for A, B and then A again logs three
    // lines. A request with neither side positive counts as none.
    if (asked == gLogged || (asked.width <= 0 && asked.height <= 0))
    {
        return;
    }
    gLogged = asked;
    Log::Info("The game asked for a " + std::to_string(asked.width) + "x" + std::to_string(asked.height) +
              (asked.full ? " fullscreen" : " windowed") +
              " screen; the window keeps the player's size (F11 switches fullscreen)");
}

} // namespace mordane

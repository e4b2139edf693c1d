/*
 * Decides whether the game should hold the mouse and passes that to SDL. ClickablePanelShown and
 * PlayerInPlay read the scene for facts that CaptureInputs carries, WantsMouseCaptured combines
 * them, and MouseCapture::Apply acts only when the answer changes.
 */
#include "app/desktop/mouse_capture.h"

#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/state/scene_names.h"

#include <SDL2/SDL.h>

namespace mordane
{

bool ClickablePanelShown(std::vector<UiNode>& scratch)
{
    CollectUiNodes(scratch);
    for (const UiNode& n : scratch)
    {
        if (n.selectable == nullptr || n.canvas == nullptr ||
            n.canvas->gameObject().CompareTag(names::kHudMenu))
        {
            continue;
        }
        const auto* button = dynamic_cast<const Button*>(n.selectable);
        // A greyed-out button does not count, so the search goes on to the next node.
        if (button != nullptr && button->IsInteractable())
        {
            return true;
        }
    }
    return false;
}

bool PlayerInPlay()
{
    return GameObject::FindWithTag(tags::kPlayer) != nullptr;
}

bool WantsMouseCaptured(const CaptureInputs& in)
{
    return in.focused && !in.consoleOpen && in.playerInPlay && !in.clickablePanel && !in.freedByPlayer;
}

void MouseCapture::Apply(SDL_Window* window, bool captured)
{
    if (captured == captured_)
    {
        return;
    }
    // Recorded before SDL is asked, so after a refusal captured() still follows the wish while SDL
    // is not tried again.
    captured_ = captured;
    if (refused_)
    {
        return;
    }
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0)
    {
        refused_ = true;
        Log::Warning(std::string("The mouse cannot be captured here (") + SDL_GetError() +
                     "); mouse look follows the pointer instead");
        return;
    }
    if (!captured && window != nullptr)
    {
        // Let go in the middle of the window, where the panels are.
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_WarpMouseInWindow(window, w / 2, h / 2);
    }
}

} // namespace mordane

#pragma once
// When the mouse belongs to the game (hidden, relative motion turns the view) and when it is the
// player's pointer. It is captured while the player is in play, and let go whenever a panel that
// takes clicks is shown (a canvas other than the HUD holding an interactable button: the pause,
// clear and fail screens, the shops, the ad panel, the menus), while the console is open, when
// the window loses focus, and when the player presses escape with nothing of the game to go back
// to; a click into the world takes it again, and so does the end of a panel.
#include "engine/ui/ui_tree.h"

#include <vector>

struct SDL_Window;

namespace mordane
{

// A shown root canvas other than the HUD (names::kHudMenu: its buttons are reachable with the
// pointer freed, but never free it) holds an active, interactable button. `scratch` is
// reused between calls.
bool ClickablePanelShown(std::vector<UiNode>& scratch);

// An active object tagged tags::kPlayer is in the scene.
bool PlayerInPlay();

struct CaptureInputs
{
    bool focused = true;
    bool consoleOpen = false;
    bool playerInPlay = false;
    bool clickablePanel = false;
    bool freedByPlayer = false; // escape let go of the mouse in play
};

bool WantsMouseCaptured(const CaptureInputs& in);

// SDL's relative mouse mode, switched only when the wish changes. A driver that refuses it (the
// offscreen one, some Wayland set-ups) is told once in the log and the game goes on with the
// pointer as it is.
class MouseCapture
{
  public:
    void Apply(SDL_Window* window, bool captured);
    bool captured() const { return captured_; }
    bool refused() const { return refused_; }

  private:
    bool captured_ = false;
    bool refused_ = false;
};

} // namespace mordane

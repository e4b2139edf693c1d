#pragma once
// What the desktop's devices are called in the engine's input: keys by where they sit on the
// keyboard (SDL scancodes, so WASD stays under the left hand on any layout), mouse buttons as the
// engine numbers them, and the gamepad's buttons and axes.
#include "engine/input/gamepad.h"
#include "engine/input/key_code.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_scancode.h>

#include <optional>

namespace mordane
{

// The engine's key for a scancode; nullopt for keys the game has no name for.
std::optional<KeyCode> KeyFromScancode(SDL_Scancode scancode);

// SDL's 1 (left), 3 (right) and 2 (middle) as the engine's 0, 1 and 2; -1 for the side buttons.
int MouseButtonFromSdl(int sdlButton);

std::optional<GamepadButton> GamepadButtonFromSdl(SDL_GameControllerButton button);
std::optional<GamepadAxis> GamepadAxisFromSdl(SDL_GameControllerAxis axis);

} // namespace mordane

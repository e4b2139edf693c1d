#pragma once
// The level-fail screen ("Menus/LevelFailMenu", root tag "FailedMenu"): restart the level or go
// back to the menus. Its two steps are shared by the clear and pause screens.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

namespace mordane
{

class GameObject;

class LevelFailMenuScript final : public Component
{
  public:
    Handle<GameObject> loadingPanel; // full-screen cover inside the screen, hidden at first

    void Restart();
    void Menu();
};

// The in-level screens' menu return: game seconds the screen's cover shows before the menus load.
inline constexpr float kMenuReturnCoverSeconds = 2.0f;

// Closes the screen by its root tag (if it is still there) and reloads scene
// Constants::Get().sceneToLoad through the loading panel.
void RestartLevelFromScreen(const char* rootTag);
// Shows `loadingPanel`, waits the cover in game time, hides it and loads "MainMenu" through the
// shared scene loader.
Coroutine MenuReturnSequence(Handle<GameObject> loadingPanel);

} // namespace mordane

#pragma once
// The sky operations' main menu ("Menu/MainMenu", root tag "SkyMainMenu"): PLAY opens the mode
// screen, BACK leaves the sky operations for the game's own main menu.
#include "engine/core/component.h"

namespace mordane
{

class MainMenuListenerSky final : public Component
{
  public:
    void Play();
    void Back();
};

} // namespace mordane

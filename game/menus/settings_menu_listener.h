#pragma once
// The settings panel ("Menus/SettingsMenu", root tag "SettingsMenu"), opened from the main menu
// and the pause screen: the graphics quality, the master volume, and a close that lets its
// sound start first. It works while the game is paused: the close waits in real time.
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <string>
#include <vector>

namespace mordane
{

class Text;

class SettingsMenuListener final : public Component
{
  public:
    static constexpr float kCloseDelaySeconds = 0.3f;

    // Shows the level now in effect, by name (the engine's levels 0 up, in order).
    Handle<Text> qualityLabel;
    std::vector<std::string> qualityNames;

    void Start() override { ShowQuality(); }

    void SetQuality(int qualityIndex);
    void SetVolume(float volume);
    void Close();
    void CloseAfterWait();

  private:
    void ShowQuality();
};

} // namespace mordane

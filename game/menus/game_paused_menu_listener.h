#pragma once
// The pause screen ("Menus/GamePauseMenu", root tag "PausedMenu"), opened by the HUD's pause
// with game time stopped: resume, restart, return to the menus, and the settings, medikit and
// grenade panels on top of it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/session.h"

namespace mordane
{

class GameObject;
class Text;

class GamePausedMenuListener final : public Component
{
  public:
    // The pause screen made last; only used while an object tagged "PausedMenu" exists.
    static GamePausedMenuListener* Instance() { return instance_.Get(); }

    Handle<Text> cash;
    Handle<GameObject> loadingPanel; // full-screen cover inside the screen, hidden at first

    void Start() override;
    // Escape resumes, as the back key, while nothing is open on top of the pause screen.
    void Update() override;

    void Resume();
    void Menu();
    void Restart();
    void ShowSettings();
    void ShowMedikitPanel();
    void ShowGrandesPanel();

    // Re-reads "TotalCash" into the cash label (after a rewarded video paid).
    void UpdateCashStatus();

  private:
    static inline InstanceHandle<GamePausedMenuListener> instance_;
};

} // namespace mordane

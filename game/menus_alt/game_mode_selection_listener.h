#pragma once
// One fighting-mode button of the sky operations' mode screen ("Menu/GameModeSelection", root
// tag "GameModeSelection"). It sits on the button itself and wires its click before its first
// frame; the button's object name picks the action: "OneOnOne" flies the squad in (the vehicle
// screen, then the level wheel), "TagTeam" the survival waves and "RoyalRumble" the story, each
// of the last two only once its profile key unlocks it; "BackButton" returns to the sky main menu.
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <string>
#include <string_view>

namespace mordane
{

class GameObject;

class GameModeSelectionListener final : public Component
{
  public:
    static constexpr float kDialogueSeconds = 2.0f; // game time
    static constexpr const char* kTagTeamLocked =
        "Unlock All Enemy Characters of One-On-One Mode to Unlock TagTeam Mode";
    static constexpr const char* kRoyalRumbleLocked =
        "Unlock All Teams of Tag-Team Mode to Unlock RoyalRumble Mode";

    Handle<GameObject> DialogPanel; // the screen's message panel; its first text carries the message

    void Start() override;

    void OnClick(const std::string& btn);
    void TT();
    void RR();
    // Shows `msg` for kDialogueSeconds of game time.
    void ShowDialogue(const std::string& msg);

  private:
    // Tag team and royal rumble: the mode and its level when its key opens it, else how to open it.
    void StartIfUnlocked(std::string_view unlockKey, void (GameModeSelectionListener::*mode)(),
                         const char* lockedMessage);
    // A locked mode's message, in place of any message a mode button of this panel still shows.
    void ShowLockedMessage(const std::string& msg);
};

} // namespace mordane

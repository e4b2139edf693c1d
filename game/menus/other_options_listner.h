#pragma once
// The more-options panel of a level ("Menus/OtherOptions", root tag "OtherOptionsPanel"), opened
// by the HUD with the game paused. Its message dialogue waits in real time, since game time
// stands still while the panel is up; closing it resumes the game.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

#include <string>

namespace mordane
{

class GameObject;

class OtherOptionsListner final : public Component
{
  public:
    static constexpr float kDialogueSeconds = 2.5f;
    static constexpr const char* kNoAdMessage = "No Ad avalible";

    Handle<GameObject> dialogPanel; // its first text child carries the message

    void NoAds();
    // Shows `msg` for kDialogueSeconds of real time; a new message starts the wait afresh.
    void ShowDialogue(const std::string& msg);
    void CloseOtherOptions();

  private:
    Coroutine DialogueSequence(std::string msg);
};

} // namespace mordane

/*
 * Shows timed messages on the more-options panel and closes the panel. Each message is a coroutine
 * that shows the dialogue, waits and hides it again.
 */
#include "game/menus/other_options_listner.h"

#include "game/menus/menu_sounds.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace mordane
{

void OtherOptionsListner::NoAds()
{
    ShowDialogue(kNoAdMessage);
}

void OtherOptionsListner::ShowDialogue(const std::string& msg)
{
    // An earlier message's wait would hide this one early.
    StopAllCoroutines();
    StartCoroutine(DialogueSequence(msg));
}

void OtherOptionsListner::CloseOtherOptions()
{
    PlayMenuSound(clips::kBack);
    // Game time goes back to full speed even if no panel is found below.
    Time::timeScale = 1.0f;
    if (GameObject* panel = GameObject::FindWithTag(names::kOtherOptionsPanel))
    {
        Destroy(panel);
    }
}

// The message is taken by value, so it lives in the coroutine's own frame and does not depend on
// the caller's string.
Coroutine OtherOptionsListner::DialogueSequence(std::string msg)
{
    if (GameObject* panel = dialogPanel.Get())
    {
        panel->SetActive(true);
        if (Text* text = panel->GetComponentInChildren<Text>(true))
        {
            text->text = msg;
        }
    }
    co_await WaitForSecondsRealtime{kDialogueSeconds};
    // The handle is asked again, since the dialogue may have been destroyed during the wait.
    if (GameObject* panel = dialogPanel.Get())
    {
        panel->SetActive(false);
    }
}

} // namespace mordane

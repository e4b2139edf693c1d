/*
 * Shows a panel with a message and hides it after a wait, going back to the handle rather than the
 * earlier pointer, since the panel may be gone by then.
 */
#include "game/menus/timed_message.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace mordane
{

Coroutine ShowTimedMessage(Handle<GameObject> panel, std::string message, float gameSeconds)
{
    GameObject* shown = panel.Get();
    if (shown == nullptr)
    {
        co_return;
    }
    shown->SetActive(true);
    if (Text* text = shown->GetComponentInChildren<Text>(true))
    {
        text->text = std::move(message);
    }
    co_await WaitForSeconds{gameSeconds};
    SetActiveIfThere(panel, false);
}

} // namespace mordane

/*
 * Components bid for an Escape press in Update, and the first LateUpdate to find this frame's
 * round clicks the winning button, all through one BackKeyRound in Session whose frame number
 * makes an older round count for nothing.
 */
#include "engine/ui/back_key.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/session.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

#include <climits>

namespace mordane
{
namespace
{
// This frame's answer to the back key: the candidates speak in Update, the winner is pressed once.
struct BackKeyRound
{
    int frame = -1;
    int best = INT_MIN;
    Handle<Button> chosen;
    bool pressed = false;
};
} // namespace

void BackKey::Update()
{
    if (!Input::GetKeyDown(KeyCode::Escape))
    {
        return;
    }
    Button* button = GetComponent<Button>();
    if (button == nullptr || !button->IsInteractable())
    {
        return;
    }
    BackKeyRound& round = Session::Get<BackKeyRound>();
    if (round.frame != Time::frameCount)
    {
        round = BackKeyRound{};
        round.frame = Time::frameCount;
    }
    if (priority >= round.best)
    {
        round.best = priority;
        round.chosen = Handle<Button>(button);
    }
}

void BackKey::LateUpdate()
{
    BackKeyRound& round = Session::Get<BackKeyRound>();
    if (round.frame != Time::frameCount || round.pressed)
    {
        return;
    }
    // Set before the click and whether or not the winner still exists, so the other components'
    // LateUpdate calls this frame do nothing.
    round.pressed = true;
    if (Button* button = round.chosen.Get())
    {
        button->OnPointerClick(PointerEventData{});
    }
}

} // namespace mordane

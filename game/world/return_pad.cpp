/*
 * OnTriggerEnter notes the player's object and Update moves it. The note is cleared before the
 * destination is tested, so an arrival with none set is dropped, not kept for later.
 */
#include "game/world/return_pad.h"

#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/physics/collider.h"

namespace mordane
{

void ReturnPad::OnTriggerEnter(Collider& other)
{
    if (other.CompareTag(tags::kPlayer))
    {
        arriving_ = &other.gameObject();
    }
}

void ReturnPad::Update()
{
    GameObject* player = arriving_.Get();
    arriving_.Reset();
    Transform* to = destination.Get();
    if (player == nullptr || to == nullptr)
    {
        return;
    }
    player->transform().SetPositionAndRotation(to->position(), to->rotation());
}

} // namespace mordane

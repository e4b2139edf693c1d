/*
 * Replaces the held weapon model with a pickup at the same position and rotation, deactivating the
 * model rather than destroying it.
 */
#include "game/mission/enemy_character_controller.h"

#include "engine/core/game_object.h"

namespace mordane
{

void EnemyCharacterController::DropGun()
{
    Transform* held = gunObj.Get();
    if (held == nullptr)
    {
        return;
    }
    held->gameObject().SetActive(false);
    gunInst = Handle<GameObject>(Instantiate(gunItem, held->position(), held->rotation()));
}

} // namespace mordane

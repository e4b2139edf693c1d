/*
 * Finds the objects by tag at the moment of release, so the code that spawns them need not keep a
 * list.
 */
#include "game/world/clear_scene.h"

#include "engine/core/game_object.h"

namespace mordane
{

void ClearScene::OnPointerUp(const PointerEventData& /*e*/)
{
    ClearBoxesAndShrapnel();
}

void ClearScene::ClearBoxesAndShrapnel()
{
    for (GameObject* box : GameObject::FindGameObjectsWithTag(kBoxTag))
    {
        Destroy(box);
    }
    for (GameObject* fragment : GameObject::FindGameObjectsWithTag(kShrapnelTag))
    {
        Destroy(fragment);
    }
}

} // namespace mordane

/*
 * Steps towards the destination each frame, stopping exactly on it; an empty handle leaves the
 * object in place.
 */
#include "game/world/chopper_move.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace mordane
{

void chopperMove::Update()
{
    const Transform* destination = MoveTowards.Get();
    if (destination == nullptr)
    {
        return;
    }
    // Qualified in full because the member MoveTowards hides the function of that name.
    transform().SetPosition(
        ::mordane::MoveTowards(transform().position(), destination->position(), moveSpeed * Time::deltaTime));
}

} // namespace mordane

/*
 * Places the chosen chopper near the spawn point, holds it there, then sends it off and deletes
 * it. Start destroys its own object and stops when no sky level is running or no spawn point
 * exists; otherwise it sets the positions and leaves the timing to DropSequence, 2.5 s of hover
 * and 9 s of flight.
 */
#include "game/menus_alt/squad_drop_sky.h"

#include "game/menus_alt/sky_levels.h"
#include "game/menus_alt/vahicle_showroom_sky.h"
#include "game/state/scene_names.h"
#include "game/world/chopper_move.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace mordane
{

void SquadDropSky::Start()
{
    GameObject* spawn = GameObject::FindWithTag(names::kPlayerSpawner);
    if (!PlayingSkyLevel() || spawn == nullptr)
    {
        Destroy(&gameObject());
        return;
    }
    const int chosen = VahicleShowroomSky::ChosenVahicle(static_cast<int>(models.size()));
    for (std::size_t i = 0; i < models.size(); ++i)
    {
        SetActiveIfThere(models[i], static_cast<int>(i) == chosen);
    }
    const Transform& at = spawn->transform();
    // Only the yaw is kept, so a tilted spawn point neither tips the chopper nor skews the
    // offsets.
    const Quaternion facing = Euler(0.0f, at.eulerAngles().y, 0.0f);
    transform().SetPositionAndRotation(at.position() + facing * kHoverOffset, facing);
    if (Transform* away = exit.Get())
    {
        away->SetPosition(at.position() + facing * kExitOffset);
    }
    StartCoroutine(DropSequence());
}

Coroutine SquadDropSky::DropSequence()
{
    co_await WaitForSeconds{kHoverSeconds};
    if (chopperMove* move = mover.Get())
    {
        move->MoveTowards = exit;
        move->moveSpeed = kClimbSpeed;
    }
    co_await WaitForSeconds{kFlightSeconds};
    Destroy(&gameObject());
    // The exit point gets its own destroy; no wait comes between the two, so the sequence still
    // reaches this one.
    if (Transform* away = exit.Get())
    {
        Destroy(&away->gameObject());
    }
}

} // namespace mordane

/*
 * While the player is inside the trigger, OnTriggerStay keeps handing playercontroller the climb
 * direction, the point on the ladder at the player's height and the way to face; OnTriggerExit
 * ends the climb. The direction is worked out once in Start, but the point is computed from the
 * ladder's current ends on each call.
 */
#include "game/world/ladder_fps.h"

#include "game/world/playercontroller.h"

#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/physics/collider.h"

#include <cmath>

namespace mordane
{
namespace
{
// A ladder whose ends are this close in height is lying down: nothing to climb along it.
constexpr float kLeastRiseMetres = 1e-4f;
} // namespace

void LadderFps::Start()
{
    myrotation = transform().rotation();
    if (ladderTop && ladderBottom)
    {
        direction = Normalized(ladderTop->position() - ladderBottom->position());
    }
}

// Finds the point on the line through both ends at height y. From (0, 0, 0) to (2, 4, 0), a y of 1
// gives t = 0.25 and the point (0.5, 1, 0). t is not clamped, so heights beyond an end continue
// the line.
Vector3 LadderFps::WantedPosition(float y) const
{
    if (!ladderTop || !ladderBottom)
    {
        return transform().position();
    }
    const Vector3 bottom = ladderBottom->position();
    const Vector3 top = ladderTop->position();
    const Vector3 along = top - bottom;
    const float rise = along.y;
    // Along a ladder lying flat every height is its bottom's; dividing by its rise would give
    // nonsense for the player's position.
    const float t = std::fabs(rise) > kLeastRiseMetres ? (y - bottom.y) / rise : 0.0f;
    // An upright ladder has the same x and z at every height, so the bottom's serve.
    if (glm::length(Vector3(along.x, 0.0f, along.z)) != 0.0f)
    {
        return {bottom.x + t * along.x, y, bottom.z + t * along.z};
    }
    return {bottom.x, y, bottom.z};
}

void LadderFps::OnTriggerStay(Collider& other)
{
    if (!other.CompareTag(tags::kPlayer))
    {
        test = false;
        return;
    }
    test = true;
    ControllerY = other.transform().position().y;
    if (ladderTop && ladderBottom)
    {
        delta = ladderTop->position() - ladderBottom->position();
        lengthDiagonal = glm::length(delta);
        lengthB = glm::length(Vector3(delta.x, 0.0f, delta.z));
    }
    wantedLadderposition = WantedPosition(ControllerY);
    wantedX = wantedLadderposition.x;
    wantedZ = wantedLadderposition.z;
    if (auto* player = other.gameObject().GetComponent<playercontroller>())
    {
        player->climbdirection = direction;
        player->climbladder = true;
        player->ladderposition = wantedLadderposition;
        // Set against this object's forward axis, so that axis decides which way the climber
        // faces.
        player->ladderforward = -transform().forward();
    }
}

void LadderFps::OnTriggerExit(Collider& other)
{
    if (other.CompareTag(tags::kPlayer))
    {
        if (auto* player = other.gameObject().GetComponent<playercontroller>())
        {
            // Only the flag is cleared; the direction, point and facing keep their last values
            // until the next stay overwrites them.
            player->climbladder = false;
        }
    }
    test = false;
}

} // namespace mordane

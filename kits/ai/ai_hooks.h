#pragma once
// The moments at which the combat AI kit tells the game something happened. The game registers
// its handlers at start-up; with none registered the kit only does its own part.
#include "engine/core/hook_point.h"
#include "engine/core/math.h"

namespace mordane
{

class NpcBrain;
class NpcBullet;
class PlayerVitals;

struct AiHooks
{
    // An enemy died: after its behaviours stopped and its own object was told, before the body
    // starts to fall and is queued for removal. Once per enemy.
    static inline HookPoint<NpcBrain&> npcDied;
    // An enemy bullet hit the player at the world point. With a handler registered the handler
    // deals the damage; with none the bullet applies it itself.
    static inline HookPoint<NpcBullet&, PlayerVitals&, const Vector3&> bulletHitPlayer;

    // Tests and scene resets.
    static void ClearAll()
    {
        npcDied.Clear();
        bulletHitPlayer.Clear();
    }
};

} // namespace mordane

#pragma once
// The moments at which the combat AI kit tells the game something happened. The game registers
// its handlers at start-up, once a game session; with none registered the kit only does its own part.
#include "engine/core/hook_point.h"
#include "engine/core/math.h"
#include "engine/core/session.h"

namespace mordane
{

class NpcBrain;
class NpcBullet;
class PlayerVitals;

struct AiHooks
{
    // An enemy died: after its behaviours stopped and its own object was told, before the body
    // starts to fall and is queued for removal. Once per enemy.
    HookPoint<NpcBrain&> npcDied;
    // An enemy bullet hit the player at the world point. With a handler registered the handler
    // deals the damage; with none the bullet applies it itself.
    HookPoint<NpcBullet&, PlayerVitals&, const Vector3&> bulletHitPlayer;

    // The running game's table.
    static AiHooks& Get() { return Session::Get<AiHooks>(); }
};

} // namespace mordane

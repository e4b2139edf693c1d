#pragma once
// The moments at which the first-person kit tells the game something happened. The game registers
// its handlers at start-up, once a game session; with none registered the kit only does its own part.
#include "engine/core/hook_point.h"
#include "engine/core/math.h"
#include "engine/core/session.h"

namespace mordane
{

class GameObject;
class KitPickup;
class NpcFollower;
class NpcHealth;
class PlayerVitals;
class ZoneTrigger;

struct FpsHooks
{
    // A rescue trigger sent its hostage walking (after the kit's own part of the rescue).
    HookPoint<ZoneTrigger&, NpcFollower&> hostageRescued;
    // Asked by a pickup's use routine when the kit did not consume it itself; true takes the item.
    HookQuestion<KitPickup&> pickupUsed;
    // A hostage's hit points reached zero: after its death event and voice stop, before the
    // kit's own death handling.
    HookPoint<NpcHealth&> npcKilled;
    // The player died, after the kit's death effects. Once.
    HookPoint<PlayerVitals&> playerDied;
    // The player took damage (hit points already lowered), unless blocking.
    HookPoint<PlayerVitals&> playerDamaged;
    // The rack picked this slot to switch to, before starting the switch.
    HookPoint<int> weaponSlotChosen;
    // A next/previous request was handled, whether or not a slot was found.
    HookPoint<> weaponCycleHandled;
    // The weapon comes back up after a grenade throw.
    HookPoint<> offhandThrowEnded;
    // A shot hit a layer-0 object with no BreakableProp and no KitExplosive; float = shot damage.
    HookPoint<GameObject&, float> shotHitDefaultLayer;
    // A kit blast reached a layer-0 object with no BreakableProp, FallingProp or KitExplosive;
    // float = the blast's damage there (at least 1).
    HookPoint<GameObject&, float> blastHitDefaultLayer;

    // The player fired a gun at this world point (the muzzle); others within `float` metres hear it.
    HookPoint<const Vector3&, float> shotFired;

    // The running game's table.
    static FpsHooks& Get() { return Session::Get<FpsHooks>(); }
};

} // namespace mordane

#pragma once
// The moments at which the first-person kit tells the game something happened. The game registers
// its handlers at start-up; with none registered the kit only does its own part.
#include "engine/core/hook_point.h"
#include "engine/core/math.h"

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
    static inline HookPoint<ZoneTrigger&, NpcFollower&> hostageRescued;
    // Asked by a pickup's use routine when the kit did not consume it itself; true takes the item.
    static inline HookQuestion<KitPickup&> pickupUsed;
    // A hostage's hit points reached zero: after its death event and voice stop, before the
    // kit's own death handling.
    static inline HookPoint<NpcHealth&> npcKilled;
    // The player died, after the kit's death effects. Once.
    static inline HookPoint<PlayerVitals&> playerDied;
    // The player took damage (hit points already lowered), unless blocking.
    static inline HookPoint<PlayerVitals&> playerDamaged;
    // The rack picked this slot to switch to, before starting the switch.
    static inline HookPoint<int> weaponSlotChosen;
    // A next/previous request was handled, whether or not a slot was found.
    static inline HookPoint<> weaponCycleHandled;
    // The weapon comes back up after a grenade throw.
    static inline HookPoint<> offhandThrowEnded;
    // A shot hit a layer-0 object with no BreakableProp and no KitExplosive; float = shot damage.
    static inline HookPoint<GameObject&, float> shotHitDefaultLayer;
    // A kit blast reached a layer-0 object with no BreakableProp, FallingProp or KitExplosive;
    // float = the blast's damage there (at least 1).
    static inline HookPoint<GameObject&, float> blastHitDefaultLayer;

    // The player fired a gun at this world point (the muzzle); others within `float` metres hear it.
    static inline HookPoint<const Vector3&, float> shotFired;

    // Tests and scene resets.
    static void ClearAll()
    {
        hostageRescued.Clear();
        pickupUsed.Clear();
        npcKilled.Clear();
        playerDied.Clear();
        playerDamaged.Clear();
        weaponSlotChosen.Clear();
        weaponCycleHandled.Clear();
        offhandThrowEnded.Clear();
        shotHitDefaultLayer.Clear();
        blastHitDefaultLayer.Clear();
        shotFired.Clear();
    }
};

} // namespace mordane

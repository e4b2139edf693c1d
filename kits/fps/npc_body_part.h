#pragma once
// One hit location of an NPC (head, chest, limb), on a layer-13 collider. Shots and blasts that
// land on it go to the NPC it belongs to, scaled by its multiplier: a hostage's NpcHealth or an
// enemy's brain, whichever NpcDamageReceiver sits on it or above it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace mordane
{

class NpcDamageReceiver;
class Transform;

class NpcBodyPart : public Component
{
  public:
    float damageMultiplier = 1.0f;
    // The push a shot gives the body, handed on with the damage.
    float bodyForce = 0.0f;
    // The component that takes this part's damage; when empty, the first NpcDamageReceiver on
    // this object or a parent.
    Handle<Component> receiverComponent;

    void ApplyDamage(float amount, const Vector3& dir, const Vector3& attackerPos, Transform* attacker,
                     bool byPlayer, bool explosion);

    NpcDamageReceiver* receiver() const;
};

} // namespace mordane

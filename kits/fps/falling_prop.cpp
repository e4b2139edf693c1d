/*
 * Hits wear the prop down until one of them turns it into a moving rigid body.
 */
#include "kits/fps/falling_prop.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace mordane
{

void FallingProp::ApplyDamage(float amount)
{
    hitPoints -= amount;
    if (fallen_ || hitPoints > 0.0f)
    {
        return;
    }
    fallen_ = true;
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body == nullptr)
    {
        body = gameObject().AddComponent<Rigidbody>();
        // A body that was already there keeps its own mass; massKg goes only to one added here.
        body->SetMass(massKg);
    }
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->WakeUp();
}

} // namespace mordane

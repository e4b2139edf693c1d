#pragma once
// On a trigger volume before a climbable edge: whatever enters it switches the edge's climb
// trigger on, which waits off until then. It stays on; later entries find it on already.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace mordane
{

class BoxCollider;

class EdgeClimbTriggerActivate final : public Component
{
  public:
    Handle<BoxCollider> triggerToActivate;

    void OnTriggerEnter(Collider& other) override;
};

} // namespace mordane

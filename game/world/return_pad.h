#pragma once
// A lit pad on the floor of the training ground's drop: stepping on it takes the player back up
// to `destination`, facing its way.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace mordane
{

class Collider;
class GameObject;
class Transform;

class ReturnPad final : public Component
{
  public:
    Handle<Transform> destination;

    void OnTriggerEnter(Collider& other) override;
    void Update() override;

  private:
    // Moved in the frame's update, not inside the physics step that noticed him.
    Handle<GameObject> arriving_;
};

} // namespace mordane

#pragma once
// A climbable edge: a trigger along the foot of a wall or a container. The player standing in
// it with jump held is lifted onto `top` — up first, then over the lip — with the legs switched
// off meanwhile, so gravity does not fight the climb.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace mordane
{

class FirstPersonMotor;
class Transform;

class EdgeClimb final : public Component
{
  public:
    Vector3 top{0.0f};           // where the feet end up
    float climbSeconds = 0.7f;   // the whole lift, in game time
    float upShare = 0.6f;        // of that, the part spent rising before moving over the lip

    void OnTriggerStay(Collider& other) override;
    void Update() override;

    bool climbing() const { return climber_.Get() != nullptr; }

  private:
    void Finish();

    Handle<Transform> climber_;
    Handle<FirstPersonMotor> legs_;
    Vector3 from_{0.0f};
    float elapsed_ = 0.0f;
};

} // namespace mordane

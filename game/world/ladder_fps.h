#pragma once
// A ladder's volume (a trigger collider on the ladder object, whose forward points out from the
// ladder toward the climber). While the player is inside it hands his playercontroller the
// ladder's line at his height, the way up, and the way to face; leaving clears the climb.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace mordane
{

class Collider;
class Transform;

class LadderFps final : public Component
{
  public:
    bool test = false; // the player is inside
    Handle<Transform> ladderTop;
    Handle<Transform> ladderBottom;

    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The point of the ladder's line at height `y`.
    Vector3 WantedPosition(float y) const;

  private:
    Quaternion myrotation = IdentityRotation();
    Vector3 direction = vec3::up;
    Vector3 wantedLadderposition{0.0f};
    float ControllerY = 0.0f;
    float lengthDiagonal = 0.0f;
    Vector3 delta{0.0f};
    float lengthB = 0.0f;
    float wantedZ = 0.0f;
    float wantedX = 0.0f;
};

} // namespace mordane

#pragma once
// Mouse look for the simple first-person player: "Mouse X" turns the body, "Mouse Y" pitches the
// camera pivot, within a limit. While the player climbs a ladder the body is turned toward the
// ladder instead and only the pitch is free. The desktop hands it the player's sensitivity.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace mordane
{

class Transform;

class LookRotator final : public Component
{
  public:
    Handle<Transform> cameraPivot; // pitched here; a child of this object

    // Degrees of turn per unit of "Mouse X"/"Mouse Y".
    float sensitivity = 2.0f;
    bool invertY = false;
    float maxPitchDegrees = 85.0f;
    float climbTurnDegreesPerSecond = 300.0f;

    // Set by the controller every frame: on a ladder, facing `ladderforward`.
    bool climbing = false;
    Vector3 ladderforward = vec3::forward;

    void Awake() override;
    void Update() override;

    // Turns the view to these angles (degrees; a positive pitch looks down).
    void SetLook(float yawDegrees, float pitchDegrees);
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

  private:
    void Apply();

    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

} // namespace mordane

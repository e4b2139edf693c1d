#pragma once
// The player's legs and neck, on the player root next to its CharacterController: mouse or stick
// look (yaw on the body, pitch on the camera rig, clamped), walking, running, a crouch that
// shrinks the capsule and lowers the camera, jumping, gravity and footsteps.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace mordane
{

class CharacterController;
class Transform;

class FirstPersonMotor : public Component
{
  public:
    Handle<Transform> cameraRig; // the child the camera hangs on; pitched here

    // Degrees of turn per unit of "Mouse X"/"Mouse Y" (any positive value, below 1 too).
    float sensitivity = 2.0f;
    bool invertY = false;
    float maxPitchDegrees = 85.0f;

    float walkSpeed = 4.0f; // metres a second
    float runSpeed = 7.0f;
    float crouchSpeed = 2.0f;
    float jumpSpeed = 5.5f; // upward speed a jump gives
    float gravity = 20.0f;  // metres per second squared
    float standingHeight = 1.8f;
    float crouchingHeight = 1.1f;
    float standingEyeHeight = 1.6f; // camera rig height above the feet
    float crouchingEyeHeight = 0.95f;
    float eyeMovePerSecond = 4.0f;
    // Metres walked between footsteps (running takes longer strides).
    float strideMetres = 2.1f;
    float runStrideMetres = 2.8f;
    float footstepVolume = 0.5f;
    // Degrees a second the recoil kick settles back.
    float recoilRecoveryPerSecond = 10.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Turns the view to these angles (degrees; pitch positive looks down), as a spawn point does.
    void SetLook(float yawDegrees, float pitchDegrees);
    // A weapon's kick: the view climbs by `degrees` and settles back.
    void AddRecoil(float degrees);

    float yaw() const { return yaw_; }
    // Pitch including the recoil kick still on it.
    float pitch() const { return Clamp(pitch_ - recoil_, -maxPitchDegrees, maxPitchDegrees); }
    bool crouching() const { return crouching_; }
    bool running() const { return running_; }
    bool grounded() const;
    const Vector3& velocity() const { return velocity_; }
    // Sets the crouch; standing up needs room above the head. False when that was refused.
    bool SetCrouch(bool crouch);

  private:
    void Look();
    void Walk(float dt);
    void Footsteps(float dt);
    void PlaceEyes(float dt);
    void ApplyPitch();
    bool HeadroomToStand() const;

    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    float recoil_ = 0.0f;
    bool crouching_ = false;
    bool running_ = false;
    float verticalSpeed_ = 0.0f;
    Vector3 velocity_{0.0f};
    float strideLeft_ = 0.0f;
    int footstep_ = 0;
    float eyeHeight_ = 0.0f;
};

} // namespace mordane

/*
 * Turns input into the player's view and movement once a frame, in an order the steps depend on.
 * Look settles yaw_ first, because Walk builds its directions from it. Walk moves the controller
 * and stores velocity_, from which Footsteps measures the distance covered, and PlaceEyes then
 * slides the camera towards the crouch state that Walk may have changed. Pitch goes to the camera
 * rig last, once the recoil has decayed. SetLook, AddRecoil and SetCrouch change the same state
 * from outside.
 */
#include "kits/fps/first_person_motor.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_layers.h"
#include "kits/fps/fps_names.h"

#include <algorithm>

namespace mordane
{
namespace
{
// Downward speed kept while standing, so the capsule stays on slopes and steps down.
constexpr float kGroundStickSpeed = 2.0f;
constexpr float kMinStepSpeed = 0.5f; // slower than this makes no footsteps
constexpr float kHeadroomMarginMetres = 0.05f;
constexpr float kExternalTurnDegrees = 0.01f;
constexpr LayerMask kWorldMask = kDefaultRaycastLayers & ~LayerBit(layers::kPlayer);
} // namespace

void FirstPersonMotor::Awake()
{
    if (!cameraRig)
    {
        cameraRig = transform().Find(fps::kCameraRigName);
    }
    yaw_ = transform().eulerAngles().y;
    eyeHeight_ = standingEyeHeight;
    // Half a stride, so from a standstill the first step sounds after 1.05 m at the default 2.1 m.
    strideLeft_ = strideMetres * 0.5f;
}

void FirstPersonMotor::Start()
{
    // A level reloaded from the pause screen arrives with game time stopped: the player starts it.
    Time::timeScale = 1.0f;
    if (auto* cc = GetComponent<CharacterController>())
    {
        cc->SetHeight(standingHeight);
        // A centre at half the height keeps the capsule's bottom at the object's origin, the feet;
        // SetCrouch does the same, so changing height never lifts or sinks the player.
        cc->SetCenter(Vector3(0.0f, standingHeight * 0.5f, 0.0f));
    }
    ApplyPitch();
}

void FirstPersonMotor::Update()
{
    const float dt = Time::deltaTime;
    if (dt <= 0.0f)
    {
        return; // paused: neither look nor walk
    }
    Look();
    Walk(dt);
    PlaceEyes(dt);
    recoil_ = MoveTowards(recoil_, 0.0f, recoilRecoveryPerSecond * dt);
    ApplyPitch();
}

void FirstPersonMotor::SetLook(float yawDegrees, float pitchDegrees)
{
    yaw_ = yawDegrees;
    pitch_ = Clamp(pitchDegrees, -maxPitchDegrees, maxPitchDegrees);
    transform().SetRotation(Euler(0.0f, yaw_, 0.0f));
    ApplyPitch();
}

void FirstPersonMotor::AddRecoil(float degrees)
{
    // Kept apart from pitch_, so the view returns to where the player was aiming: with pitch_ at
    // 10 and a kick of 3, pitch() gives 7 and settles back to 10. Kicks add up while earlier ones
    // are still decaying.
    recoil_ += degrees;
}

bool FirstPersonMotor::grounded() const
{
    const auto* cc = GetComponent<CharacterController>();
    return cc != nullptr && cc->isGrounded();
}

bool FirstPersonMotor::SetCrouch(bool crouch)
{
    if (crouch == crouching_)
    {
        return true;
    }
    // Only standing up can be refused; on refusal nothing has changed yet, so the crouch state and
    // the capsule still agree.
    if (!crouch && !HeadroomToStand())
    {
        return false;
    }
    crouching_ = crouch;
    const float height = crouch ? crouchingHeight : standingHeight;
    if (auto* cc = GetComponent<CharacterController>())
    {
        cc->SetHeight(height);
        cc->SetCenter(Vector3(0.0f, height * 0.5f, 0.0f));
    }
    return true;
}

void FirstPersonMotor::Look()
{
    // Someone turned the body (a spawn point at level start): look on from there.
    if (AngleBetween(transform().rotation(), Euler(0.0f, yaw_, 0.0f)) > kExternalTurnDegrees)
    {
        // Without this, the SetRotation below would overwrite the outside turn with the old yaw.
        yaw_ = transform().eulerAngles().y;
    }
    const float mx = Input::GetAxisRaw(input_names::kMouseX);
    const float my = Input::GetAxisRaw(input_names::kMouseY);
    yaw_ += mx * sensitivity;
    // Moving the mouse up looks up; a positive pitch looks down.
    pitch_ -= my * sensitivity * (invertY ? -1.0f : 1.0f);
    pitch_ = Clamp(pitch_, -maxPitchDegrees, maxPitchDegrees);
    if (yaw_ >= 360.0f || yaw_ < 0.0f)
    {
        // Wraps into 0 to 360 from either side: 370 becomes 10, and -10 has a floor of -1 and
        // becomes 350.
        yaw_ = yaw_ - 360.0f * std::floor(yaw_ / 360.0f);
    }
    transform().SetRotation(Euler(0.0f, yaw_, 0.0f));
}

void FirstPersonMotor::Walk(float dt)
{
    auto* cc = GetComponent<CharacterController>();
    // Without a controller the player counts as standing here, yet grounded() reports false, so
    // that case walks without footsteps.
    const bool onGround = cc != nullptr ? cc->isGrounded() : true;

    if (Input::GetButtonDown(input_names::kCrouch))
    {
        SetCrouch(!crouching_);
    }
    const float h = Input::GetAxisRaw(input_names::kHorizontal);
    const float v = Input::GetAxisRaw(input_names::kVertical);
    running_ = Input::GetButton(input_names::kRun) && !crouching_ && v > 0.0f;
    const float speed = crouching_ ? crouchSpeed : (running_ ? runSpeed : walkSpeed);

    const Vector3 forward = Euler(0.0f, yaw_, 0.0f) * vec3::forward;
    const Vector3 right = Euler(0.0f, yaw_, 0.0f) * vec3::right;
    Vector3 wish = right * h + forward * v;
    // Only lengths above 1 are cut: a diagonal of 1 and 1 would otherwise move about 1.41 times
    // too fast, while a half-pushed stick keeps its slower speed.
    if (glm::length2(wish) > 1.0f)
    {
        wish = Normalized(wish);
    }

    if (onGround)
    {
        if (Input::GetButtonDown(input_names::kJump))
        {
            // From a crouch the jump key stands up first.
            if (crouching_)
            {
                SetCrouch(false);
            }
            else
            {
                verticalSpeed_ = jumpSpeed;
            }
        }
        else if (verticalSpeed_ < 0.0f)
        {
            // Resets the fall speed on each grounded frame; otherwise gravity would keep adding up
            // and stepping off a ledge would start at a high speed. A rising speed is left alone
            // so that a jump is not cancelled.
            verticalSpeed_ = -kGroundStickSpeed;
        }
    }
    verticalSpeed_ -= gravity * dt;

    const Vector3 motion = wish * speed * dt + vec3::up * (verticalSpeed_ * dt);
    if (cc != nullptr)
    {
        const CollisionFlags flags = cc->Move(motion);
        // Hitting a ceiling ends the rise at once; otherwise the player would hang there until
        // gravity had used up the jump speed.
        if (HasFlag(flags, CollisionFlags::Above) && verticalSpeed_ > 0.0f)
        {
            verticalSpeed_ = 0.0f;
        }
        velocity_ = cc->velocity();
    }
    else
    {
        transform().Translate(wish * speed * dt);
        velocity_ = wish * speed;
    }
    Footsteps(dt);
}

void FirstPersonMotor::Footsteps(float dt)
{
    const Vector3 flat(velocity_.x, 0.0f, velocity_.z);
    const float speed = glm::length(flat);
    if (!grounded() || speed < kMinStepSpeed)
    {
        return;
    }
    strideLeft_ -= speed * dt;
    if (strideLeft_ > 0.0f)
    {
        return;
    }
    // Running at the defaults gives a step every 2.8 / 7 = 0.4 s, walking one every 2.1 / 4 =
    // 0.525 s.
    strideLeft_ = running_ ? runStrideMetres : strideMetres;
    if (auto* source = GetComponent<AudioSource>())
    {
        const float volume = crouching_ ? footstepVolume * 0.4f : footstepVolume;
        source->PlayOneShot(AudioClips::Variant(clips::kFootstep, footstep_++), volume);
    }
}

void FirstPersonMotor::PlaceEyes(float dt)
{
    const float target = crouching_ ? crouchingEyeHeight : standingEyeHeight;
    // The capsule changes height at once but the eyes follow at a limited rate: 0.65 m at 4 m a
    // second takes about 0.16 s.
    eyeHeight_ = MoveTowards(eyeHeight_, target, eyeMovePerSecond * dt);
    if (Transform* rig = cameraRig.Get())
    {
        Vector3 p = rig->localPosition();
        p.y = eyeHeight_;
        rig->SetLocalPosition(p);
    }
}

void FirstPersonMotor::ApplyPitch()
{
    if (Transform* rig = cameraRig.Get())
    {
        rig->SetLocalRotation(Euler(pitch(), 0.0f, 0.0f));
    }
}

bool FirstPersonMotor::HeadroomToStand() const
{
    // With the default heights the ray starts at 1.05 m, just inside the crouched capsule, and
    // runs 0.8 m up to 1.85 m, slightly above the standing head. The mask leaves out the player's
    // layer so that the player's own shape does not block it.
    const Vector3 from = transform().position() + vec3::up * (crouchingHeight - kHeadroomMarginMetres);
    const float distance = standingHeight - crouchingHeight + 2.0f * kHeadroomMarginMetres;
    RaycastHit hit;
    return !Physics::Raycast(from, vec3::up, hit, distance, kWorldMask, QueryTriggerInteraction::Ignore);
}

} // namespace mordane

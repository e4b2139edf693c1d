#include "kits/arms/look_rotator.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"

#include <cmath>

namespace mordane
{
namespace
{
constexpr float kExternalTurnDegrees = 0.01f;
// A ladder facing straight up or down has no heading to turn to.
constexpr float kLeastHeading = 1e-4f;

float Wrap(float degrees)
{
    return degrees - 360.0f * std::floor(degrees / 360.0f);
}
} // namespace

void LookRotator::Awake()
{
    yaw_ = transform().eulerAngles().y;
    Apply();
}

void LookRotator::Update()
{
    if (Time::deltaTime <= 0.0f)
    {
        return; // paused: the view stays where it was
    }
    // Someone put the body elsewhere (a spawn point, a return pad): look on from there.
    if (AngleBetween(transform().rotation(), Euler(0.0f, yaw_, 0.0f)) > kExternalTurnDegrees)
    {
        yaw_ = transform().eulerAngles().y;
    }
    const float my = Input::GetAxisRaw(input_names::kMouseY);
    pitch_ = Clamp(pitch_ - my * sensitivity * (invertY ? -1.0f : 1.0f), -maxPitchDegrees, maxPitchDegrees);
    const Vector3 heading(ladderforward.x, 0.0f, ladderforward.z);
    if (climbing && glm::length2(heading) > kLeastHeading)
    {
        const float wanted = std::atan2(heading.x, heading.z) * kRad2Deg;
        const float turn = DeltaAngle(yaw_, wanted);
        yaw_ += Clamp(turn, -climbTurnDegreesPerSecond * Time::deltaTime,
                      climbTurnDegreesPerSecond * Time::deltaTime);
    }
    else if (!climbing)
    {
        yaw_ += Input::GetAxisRaw(input_names::kMouseX) * sensitivity;
    }
    yaw_ = Wrap(yaw_);
    Apply();
}

void LookRotator::SetLook(float yawDegrees, float pitchDegrees)
{
    yaw_ = Wrap(yawDegrees);
    pitch_ = Clamp(pitchDegrees, -maxPitchDegrees, maxPitchDegrees);
    Apply();
}

void LookRotator::Apply()
{
    transform().SetRotation(Euler(0.0f, yaw_, 0.0f));
    if (Transform* pivot = cameraPivot.Get())
    {
        pivot->SetLocalRotation(Euler(pitch_, 0.0f, 0.0f));
    }
}

} // namespace mordane

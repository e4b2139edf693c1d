/*
 * Measures the move since the previous frame in LateUpdate, after the Update calls that may have
 * caused it, and turns the yaw a limited step towards its flat direction.
 */
#include "game/world/face_travel.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <cmath>

namespace mordane
{

void FaceTravel::Start() { lastPosition_ = transform().position(); }

void FaceTravel::LateUpdate()
{
    Transform& t = transform();
    const Vector3 now = t.position();
    Vector3 moved = now - lastPosition_;
    lastPosition_ = now;
    moved.y = 0.0f;
    const float dt = Time::deltaTime;
    if (dt <= 0.0f || glm::length(moved) < minimumSpeed * dt)
    {
        return;
    }
    const float wanted = std::atan2(moved.x, moved.z) * kRad2Deg;
    const float yaw = t.eulerAngles().y;
    // DeltaAngle takes the short way round: from 350 to 10 degrees is +20, not -340. At 60 degrees
    // a second, a 0.02 s frame turns at most 1.2.
    const float step = Clamp(DeltaAngle(yaw, wanted), -turnDegreesPerSecond * dt, turnDegreesPerSecond * dt);
    t.SetRotation(Euler(0.0f, yaw + step, 0.0f));
}

} // namespace mordane

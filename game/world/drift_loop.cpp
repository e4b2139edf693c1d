#include "game/world/drift_loop.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace mordane
{

void DriftLoop::Start()
{
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
}

void DriftLoop::Update()
{
    if (period <= 0.0f)
    {
        return;
    }
    age_ += Time::deltaTime;
    if (age_ < period)
    {
        return;
    }
    // Keep the overshoot, so the loop's rhythm does not slip with the frame rate.
    age_ -= period * static_cast<float>(static_cast<int>(age_ / period));
    transform().SetPositionAndRotation(startPosition_, startRotation_);
}

} // namespace mordane

/*
 * Kicks add to two angles that decay each frame, and Apply overwrites the local rotation from
 * them.
 */
#include "kits/arms/recoil_camera.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <algorithm>

namespace mordane
{

void RecoilCamera::Update()
{
    // Floored at 0 so a long frame cannot reverse the kick: 9 per second over 0.2 s would give
    // -0.8.
    const float keep = std::max(0.0f, 1.0f - settlePerSecond * Time::deltaTime);
    up_ *= keep;
    side_ *= keep;
    Apply();
}

void RecoilCamera::dorecoil(float amount)
{
    // Written as a negation so that NaN is refused too.
    if (!(amount > 0.0f))
    {
        return;
    }
    up_ = std::min(up_ + amount, maxKickDegrees);
    side_ = Clamp(side_ + Random::Range(-1.0f, 1.0f) * amount * sideShare, -maxKickDegrees * sideShare,
                  maxKickDegrees * sideShare);
    Apply();
}

void RecoilCamera::Apply()
{
    // A positive pitch looks down: the kick lifts the view.
    transform().SetLocalRotation(Euler(-up_, side_, 0.0f));
}

} // namespace mordane

/*
 * Jitters its transform by a random offset in LateUpdate, scaled by one strength for the whole
 * session that Shake raises and LateUpdate drains. The offset applied last is subtracted first, so
 * movement by others is kept and the shake does not pile up.
 */
#include "kits/fps/screen_shake.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <algorithm>

namespace mordane
{

void ScreenShake::Awake()
{
    restPosition_ = transform().localPosition();
}

void ScreenShake::LateUpdate()
{
    // Others may move the camera locally (crouch, aim); shake only adds on top of where it is.
    const Vector3 base = transform().localPosition() - appliedOffset_;
    restPosition_ = base;
    if (shakeStrength() <= 0.0f || Time::timeScale <= 0.0f)
    {
        appliedOffset_ = vec3::zero;
        transform().SetLocalPosition(restPosition_);
        return;
    }
    // By default a strength of 1.0 is cut to 0.25 m here, but it still decays from 1.0, so the
    // full jitter lasts 0.5 s before shrinking.
    const float s = std::min(shakeStrength(), maxOffsetMetres);
    appliedOffset_ = Vector3(Random::Range(-s, s), Random::Range(-s, s), Random::Range(-s, s) * 0.3f);
    transform().SetLocalPosition(restPosition_ + appliedOffset_);
    shakeStrength() = std::max(0.0f, shakeStrength() - decayPerSecond * Time::deltaTime);
}

void ScreenShake::OnDisable()
{
    transform().SetLocalPosition(transform().localPosition() - appliedOffset_);
    appliedOffset_ = vec3::zero;
}

void ScreenShake::Shake(float strength)
{
    shakeStrength() = std::max(shakeStrength(), strength);
}

} // namespace mordane

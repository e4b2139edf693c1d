/*
 * Destroys its object after lifetimeSeconds and meanwhile fades a Light on it, if there is one,
 * from its starting intensity.
 */
#include "kits/fps/effect_lifetime.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/light.h"

namespace mordane
{

void EffectLifetime::Start()
{
    if (Light* light = GetComponent<Light>())
    {
        startIntensity_ = light->intensity;
    }
    Destroy(&gameObject(), lifetimeSeconds);
}

void EffectLifetime::Update()
{
    age_ += Time::deltaTime;
    Light* light = GetComponent<Light>();
    if (light == nullptr || startIntensity_ < 0.0f)
    {
        return;
    }
    // Testing for zero here also protects the division below.
    if (lightSeconds <= 0.0f || age_ >= lightSeconds)
    {
        light->intensity = 0.0f;
        light->SetEnabled(false);
        return;
    }
    // Linear: halfway through lightSeconds, half the intensity remains.
    light->intensity = startIntensity_ * (1.0f - age_ / lightSeconds);
}

} // namespace mordane

#include "game/world/light_decay.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/light.h"

namespace mordane
{

void LightDecay::Update()
{
    Light* light = GetComponent<Light>();
    if (light == nullptr)
    {
        return;
    }
    if (light->intensity > kOutIntensity)
    {
        // No time constant means no fade at all: the flash is gone at once.
        lightDecay = lightTime > 0.0f ? light->intensity * (Time::deltaTime / lightTime) : light->intensity;
        light->intensity -= lightDecay;
    }
    if (light->intensity < kOutIntensity)
    {
        Destroy(&gameObject());
    }
}

} // namespace mordane

/*
 * Start caches the light and picks a noise row; Update then samples that row at the current game
 * time and maps the result between the two bounds.
 */
#include "game/world/lightflicker.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/graphics/light.h"

namespace mordane
{

void Lightflicker::Start()
{
    mylight = GetComponent<Light>();
    randomintensity = Random::Range(0.0f, kNoiseRows);
}

void Lightflicker::Update()
{
    if (Light* light = mylight.Get())
    {
        light->intensity =
            Lerp(minFlickerIntensity, maxFlickerIntensity, PerlinNoise(randomintensity, Time::time));
    }
}

} // namespace mordane

#pragma once
// The look of the current scene: sun, ambient light, fog and sky. Scenes set it when they build;
// the renderer reads it every frame.
#include "engine/core/math.h"

namespace mordane
{

struct RenderSettings
{
    static inline Color ambient{0.42f, 0.44f, 0.48f, 1.0f};
    static inline Color fogColor{0.72f, 0.76f, 0.80f, 1.0f};
    static inline float fogDensity = 0.012f; // exponential-squared fog
    static inline Color skyTop{0.30f, 0.50f, 0.78f, 1.0f};
    static inline Color skyHorizon{0.78f, 0.82f, 0.86f, 1.0f};
    // 0 (lowest) to 5 (highest); the settings panel changes it, the renderer and particles read it.
    static inline int qualityLevel = 3;

    static void Reset()
    {
        ambient = {0.42f, 0.44f, 0.48f, 1.0f};
        fogColor = {0.72f, 0.76f, 0.80f, 1.0f};
        fogDensity = 0.012f;
        skyTop = {0.30f, 0.50f, 0.78f, 1.0f};
        skyHorizon = {0.78f, 0.82f, 0.86f, 1.0f};
    }
};

} // namespace mordane

#pragma once
// What each graphics quality level (0 fastest .. 5 finest) changes in the picture.

namespace mordane
{

inline constexpr int kQualityLevelCount = 6;
inline constexpr int kDefaultQualityLevel = 2;

struct QualitySettings
{
    const char* name;
    float renderScale;      // the 3D scene is drawn at this fraction of the window, then stretched
    float particleFraction; // share of the frame's particles drawn
    int maxPointLights;     // explosion flashes lit at once (0..8)
    bool surfaceDetail;     // relief and sun highlights on materials
    bool trilinear;         // blend between texture sizes (smoother far surfaces, costly in software)
    int shadowMapSize;      // texels square of the sun's shadow map; 0: no shadows
    float shadowMetres;     // how far in front of the camera shadows reach
    int multisamples;       // 0: none
};

// Levels outside 0..5 are clamped.
const QualitySettings& QualityLevel(int level);

} // namespace mordane

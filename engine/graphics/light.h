#pragma once
// A light: the level's sun (directional) or a point light such as an explosion's flash.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace mordane
{

enum class LightType
{
    Directional, // shines along the object's forward
    Point,
};

class Light : public Component
{
  public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
};

} // namespace mordane

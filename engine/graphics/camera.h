#pragma once
// A perspective camera. The one tagged tags::kMainCamera is the player's view.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace mordane
{

class Camera : public Component
{
  public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.05f;
    float farClipPlane = 400.0f;
    // Width / height; 0 follows the window. The mission controller forces 16:9.
    float aspect = 0.0f;
    Color backgroundColor{0.55f, 0.68f, 0.82f, 1.0f};

    // The camera tagged tags::kMainCamera (active), or nullptr.
    static Camera* main();
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float windowAspect) const;
};

} // namespace mordane

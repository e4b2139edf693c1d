#pragma once
// A turntable for a 3D preview: turns its object about its local up axis, following horizontal
// drags of the pointer and coasting at a slow constant speed otherwise. The speed is degrees a
// frame, so the turn follows the frame rate.
#include "engine/core/component.h"

namespace mordane
{

class Spinner final : public Component
{
  public:
    static constexpr float kCoastDegreesPerFrame = 0.5f;
    static constexpr float kEaseDegreesPerFrame = 0.05f;

    void Update() override;

    float speed() const { return f_difX; }
    int direction() const { return i_direction; }

  private:
    void Turn(float degrees);

    float f_lastX = 0.0f; // the negated pointer movement of the previous drag frame
    float f_difX = kCoastDegreesPerFrame;
    int i_direction = 1;
};

} // namespace mordane

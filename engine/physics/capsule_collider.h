#pragma once
#include "engine/physics/collider.h"

namespace mordane
{

class CapsuleCollider final : public Collider
{
  public:
    enum Direction
    {
        kXAxis = 0,
        kYAxis = 1,
        kZAxis = 2,
    };

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // End to end along its direction; never shorter than its diameter.
    float height() const { return height_; }
    void SetHeight(float height);
    // The local axis it lies along: 0 X, 1 Y, 2 Z.
    int direction() const { return direction_; }
    void SetDirection(int direction);

  protected:
    ShapeDesc BuildShape(const Vector3& lossyScale) const override;

  private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = kYAxis;
};

} // namespace mordane

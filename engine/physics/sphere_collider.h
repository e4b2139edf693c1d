/*
 * Keeps a sphere's centre and radius unscaled in the owner's frame; the setters replace them, and
 * BuildShape applies the scale when a shape is built.
 */
#pragma once
#include "engine/physics/collider.h"

namespace mordane
{

class SphereCollider final : public Collider
{
  public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    // The largest scale axis decides the radius.
    ShapeDesc BuildShape(const Vector3& lossyScale) const override;

  private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

} // namespace mordane

/*
 * Describes a box by its centre offset and full edge lengths in local units, a unit cube by
 * default; scale enters only in BuildShape.
 */
#pragma once
#include "engine/physics/collider.h"

namespace mordane
{

class BoxCollider final : public Collider
{
  public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

  protected:
    ShapeDesc BuildShape(const Vector3& lossyScale) const override;

  private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

} // namespace mordane

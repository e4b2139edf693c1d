/*
 * Holds a box in local units and calls ShapeChanged after each edit.
 */
#include "engine/physics/box_collider.h"

namespace mordane
{

void BoxCollider::SetCenter(const Vector3& center)
{
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size)
{
    size_ = size;
    ShapeChanged();
}

ShapeDesc BoxCollider::BuildShape(const Vector3& lossyScale) const
{
    // A mirroring scale flips the centre but leaves the half sizes positive.
    return ShapeDesc::Box(glm::abs(size_ * lossyScale) * 0.5f, center_ * lossyScale);
}

} // namespace mordane

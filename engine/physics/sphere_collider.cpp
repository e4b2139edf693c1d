/*
 * Scales a local sphere to its owner's size.
 */
#include "engine/physics/sphere_collider.h"

namespace mordane
{

void SphereCollider::SetCenter(const Vector3& center)
{
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius)
{
    radius_ = radius;
    ShapeChanged();
}

ShapeDesc SphereCollider::BuildShape(const Vector3& lossyScale) const
{
    // Only the radius drops the scale's signs: scale (1, -2, 3) turns 0.5 into 1.5.
    const Vector3 s = glm::abs(lossyScale);
    return ShapeDesc::Sphere(std::fabs(radius_) * std::max({s.x, s.y, s.z}), center_ * lossyScale);
}

} // namespace mordane

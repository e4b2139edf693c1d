/*
 * Describes a capsule along one local axis; setters store unscaled values and call ShapeChanged,
 * and BuildShape applies the scale and the turn.
 */
#include "engine/physics/capsule_collider.h"

#include <cassert>

namespace mordane
{

void CapsuleCollider::SetCenter(const Vector3& center)
{
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius)
{
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction)
{
    assert(direction >= kXAxis && direction <= kZAxis && "a capsule lies along X, Y or Z");
    // Where asserts are compiled out, the clamp still keeps direction_ a valid index for
    // BuildShape.
    direction_ = Clamp(direction, static_cast<int>(kXAxis), static_cast<int>(kZAxis));
    ShapeChanged();
}

ShapeDesc CapsuleCollider::BuildShape(const Vector3& lossyScale) const
{
    const Vector3 s = glm::abs(lossyScale);
    const auto axis = static_cast<std::size_t>(direction_);
    float across = 0.0f;
    for (std::size_t i = 0; i < 3; ++i)
    {
        if (i != axis)
        {
            // The wider of the two cross axes scales the radius. With the default sizes along Y
            // and scale (2, 3, 1), the radius becomes 1 and the height 6.
            across = std::max(across, s[static_cast<int>(i)]);
        }
    }
    // The world layer's capsule lies along Y: turn it onto the chosen axis.
    Quaternion turn = IdentityRotation();
    // Both ends of a capsule are alike, so the sign of the quarter turn does not affect the shape.
    if (direction_ == kXAxis)
    {
        turn = glm::angleAxis(-0.5f * kPi, vec3::forward);
    }
    else if (direction_ == kZAxis)
    {
        turn = glm::angleAxis(0.5f * kPi, vec3::right);
    }
    return ShapeDesc::Capsule(std::fabs(radius_) * across, std::fabs(height_) * s[direction_],
                              center_ * lossyScale, turn);
}

} // namespace mordane

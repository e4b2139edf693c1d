/*
 * Ties a transform to a CharacterMotor, which does the sweeping and owns the collider in the
 * physics world. A move first pulls outside changes of the transform into the motor through Sync,
 * lets the motor travel, then writes the resulting position back. The transform's change stamp is
 * stored after each such exchange, which is how Sync tells a change made elsewhere from the
 * controller's own. Sizes are kept unscaled here and reach the motor multiplied by the last synced
 * scale.
 */
#include "engine/physics/character_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_system.h"

#include <cmath>

namespace mordane
{
namespace
{

// Absolute values keep a mirrored object's radius positive: scale (2, 1, -3) gives 3, so a radius
// of 0.5 becomes 1.5.
float Across(const Vector3& scale)
{
    return std::max(std::fabs(scale.x), std::fabs(scale.z));
}

} // namespace

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

CollisionFlags CharacterController::Move(const Vector3& motion)
{
    if (!motor_ || !isActiveAndEnabled())
    {
        return CollisionFlags::None;
    }
    Sync(false); // it may have been put somewhere by hand since the last move
    const CollisionFlags flags = motor_->Move(motion, Time::deltaTime);
    Transform& t = transform();
    t.SetPosition(motor_->position());
    // Taken after the write, or the next Sync would take this move for an outside change and
    // teleport the motor.
    syncedStamp_ = t.changeStamp();
    return flags;
}

CollisionFlags CharacterController::MoveTurned(const Vector3& motion, const Quaternion& rotation)
{
    Transform& t = transform();
    if (!motor_ || !isActiveAndEnabled())
    {
        // Unlike Move, the turn still happens without an active motor; only the motion is dropped.
        t.SetRotation(rotation);
        return CollisionFlags::None;
    }
    Sync(false);
    // The capsule turns first, as it would had the transform been turned by hand.
    const Transform* parent = t.parent();
    // Goes into the parent's space and back so the motor gets the rotation as the transform would
    // give it; Teleport compares rotations exactly and rebuilds the capsule on any difference.
    const Quaternion local =
        glm::normalize(parent != nullptr ? glm::inverse(parent->rotation()) * rotation : rotation);
    motor_->Teleport(t.position(), parent != nullptr ? glm::normalize(parent->rotation() * local) : local);
    const CollisionFlags flags = motor_->Move(motion, Time::deltaTime);
    t.SetPositionAndRotation(motor_->position(), rotation);
    syncedStamp_ = t.changeStamp();
    return flags;
}

// Answers from the last sweep without a new query, so a teleport or disabling leaves it unchanged.
bool CharacterController::isGrounded() const
{
    return motor_ && motor_->isGrounded();
}

Vector3 CharacterController::velocity() const
{
    return motor_ ? motor_->velocity() : Vector3(0.0f);
}

CollisionFlags CharacterController::collisionFlags() const
{
    return motor_ ? motor_->collisionFlags() : CollisionFlags::None;
}

void CharacterController::SetHeight(float height)
{
    height_ = height;
    ApplyShape();
}

void CharacterController::SetRadius(float radius)
{
    radius_ = radius;
    ApplyShape();
}

void CharacterController::SetCenter(const Vector3& center)
{
    center_ = center;
    ApplyShape();
}

void CharacterController::SetStepOffset(float stepOffset)
{
    // The field keeps the value as given, while the motor raises a negative one to 0.
    stepOffset_ = stepOffset;
    if (motor_)
    {
        motor_->SetStepOffset(stepOffset);
    }
}

void CharacterController::SetSlopeLimit(float degrees)
{
    slopeLimit_ = degrees;
    if (motor_)
    {
        motor_->SetSlopeLimit(degrees);
    }
}

void CharacterController::SetSkinWidth(float skinWidth)
{
    skinWidth_ = skinWidth;
    if (motor_)
    {
        motor_->SetSkinWidth(skinWidth);
    }
}

ShapeDesc CharacterController::BuildShape(const Vector3& lossyScale) const
{
    return ShapeDesc::Capsule(std::fabs(radius_) * Across(lossyScale), std::fabs(height_ * lossyScale.y),
                              center_ * lossyScale);
}

void CharacterController::ApplyShape()
{
    // Before the motor exists the new size just waits in the fields, where CreateInWorld picks it
    // up.
    if (!motor_)
    {
        return;
    }
    motor_->SetRadius(std::fabs(radius_) * Across(syncedScale_));
    motor_->SetHeight(std::fabs(height_ * syncedScale_.y));
    motor_->SetCenter(center_ * syncedScale_);
}

void CharacterController::CreateInWorld()
{
    const Transform& t = transform();
    syncedScale_ = t.lossyScale();
    CharacterMotorSettings s;
    s.height = std::fabs(height_ * syncedScale_.y);
    s.radius = std::fabs(radius_) * Across(syncedScale_);
    s.center = center_ * syncedScale_;
    s.stepOffset = stepOffset_;
    s.slopeLimit = slopeLimit_;
    s.skinWidth = skinWidth_;
    s.layer = gameObject().layer;
    // Cast to the base before it becomes a void pointer, so it must be cast back as Collider, not
    // as CharacterController.
    s.userData = static_cast<Collider*>(this);
    motor_ = std::make_unique<CharacterMotor>(system_->world(), s, t.position(), t.rotation());
    id_ = motor_->collider();
    syncedLayer_ = s.layer;
    syncedStamp_ = t.changeStamp();
}

void CharacterController::SetInWorld(bool inWorld)
{
    if (motor_)
    {
        motor_->SetEnabled(inWorld);
    }
}

void CharacterController::DestroyInWorld()
{
    // The motor's destructor removes the collider from the world, which leaves id_ stale until
    // cleared.
    motor_.reset();
    id_ = {};
}

void CharacterController::Sync(bool force)
{
    if (!motor_)
    {
        return;
    }
    // Checked ahead of the stamp, since the early return below would otherwise skip a layer change
    // on an object that has not moved.
    const int layer = gameObject().layer;
    if (layer != syncedLayer_)
    {
        syncedLayer_ = layer;
        motor_->SetLayer(layer);
    }
    const Transform& t = transform();
    if (!force && t.changeStamp() == syncedStamp_)
    {
        return;
    }
    syncedStamp_ = t.changeStamp();
    const Vector3 scale = t.lossyScale();
    if (scale != syncedScale_)
    {
        // Must be stored before ApplyShape, which reads it.
        syncedScale_ = scale;
        ApplyShape();
    }
    motor_->Teleport(t.position(), t.rotation());
}

} // namespace mordane

/*
 * Keeps one world collider in step with its component. The first enable creates it and fills
 * `system_`; later disables and enables switch the same collider off and on, and destruction
 * removes it. In between, `Sync` sends layer, shape and pose across, comparing with the values
 * last sent.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace mordane
{

void Collider::SetIsTrigger(bool isTrigger)
{
    if (isTrigger == isTrigger_)
    {
        return;
    }
    isTrigger_ = isTrigger;
    // Before the first enable the flag is just stored, and `CreateInWorld` hands it over later.
    if (system_ != nullptr && id_)
    {
        system_->world().SetColliderTrigger(id_, isTrigger);
    }
}

Bounds Collider::bounds() const
{
    return system_ != nullptr ? system_->world().ColliderBounds(id_)
                              : Bounds{transform().position(), Vector3(0.0f)};
}

Vector3 Collider::ClosestPoint(const Vector3& position) const
{
    if (system_ == nullptr || !id_)
    {
        return position;
    }
    return mordane::ClosestPoint(system_->world().ColliderPlacedShape(id_), position);
}

void Collider::OnEnable()
{
    system_ = &PhysicsSystem::Get();
    if (!id_)
    {
        CreateInWorld();
    }
    else
    {
        SetInWorld(true);
    }
    system_->Register(this);
    // Forced, because creation sets a world pose without looking for a body, and the transform may
    // have moved while disabled.
    Sync(true);
}

void Collider::OnDisable()
{
    if (system_ != nullptr)
    {
        system_->Unregister(this);
        SetInWorld(false);
    }
}

void Collider::OnDestroy()
{
    if (system_ != nullptr)
    {
        DestroyInWorld();
        system_ = nullptr;
    }
}

void Collider::ShapeChanged()
{
    if (system_ == nullptr || !id_)
    {
        return;
    }
    const ShapeDesc shape = BuildShape(transform().lossyScale());
    if (shape != syncedShape_)
    {
        syncedShape_ = shape;
        system_->world().SetColliderShape(id_, shape);
    }
}

void Collider::CreateInWorld()
{
    const Transform& t = transform();
    ColliderDesc desc;
    desc.shape = BuildShape(t.lossyScale());
    desc.isTrigger = isTrigger_;
    desc.layer = gameObject().layer;
    desc.position = t.position();
    desc.rotation = t.rotation();
    desc.userData = this;
    id_ = system_->world().CreateCollider(desc);
    syncedShape_ = desc.shape;
    syncedLayer_ = desc.layer;
    syncedStamp_ = 0;
}

void Collider::SetInWorld(bool inWorld)
{
    system_->world().SetColliderEnabled(id_, inWorld);
}

void Collider::DestroyInWorld()
{
    system_->world().DestroyCollider(id_);
    id_ = {};
    body_ = nullptr;
}

void Collider::Sync(bool force)
{
    PhysicsWorld& world = system_->world();
    const int layer = gameObject().layer;
    // Checked ahead of the stamp test, so a layer change gets through even when the transform
    // stood still.
    if (layer != syncedLayer_)
    {
        syncedLayer_ = layer;
        world.SetColliderLayer(id_, layer);
    }
    const Transform& t = transform();
    if (!force && t.changeStamp() == syncedStamp_)
    {
        return;
    }
    syncedStamp_ = t.changeStamp();
    const ShapeDesc shape = BuildShape(t.lossyScale());
    if (shape != syncedShape_)
    {
        syncedShape_ = shape;
        world.SetColliderShape(id_, shape);
    }
    Rigidbody* body = system_->NearestBody(*this);
    if (body != nullptr)
    {
        const Transform& bt = body->transform();
        const Quaternion inverse = glm::inverse(bt.rotation());
        // The pose is relative to the body. With the body at (0,1,0) turned 90 degrees about y and
        // the collider at (1,1,0), the offset (1,0,0) becomes (0,0,1) in body axes. Scale plays no
        // part here, being built into the shape.
        world.AttachCollider(id_, body->id_, inverse * (t.position() - bt.position()),
                             inverse * t.rotation());
    }
    else
    {
        // Leave the old body first, so that the pose set next is a world pose.
        if (body_ != nullptr)
        {
            world.AttachCollider(id_, BodyId{});
        }
        world.SetColliderPose(id_, t.position(), t.rotation());
    }
    body_ = body;
}

} // namespace mordane

#pragma once
// Base of every collider component. A collider sits on its object's layer and follows its
// object's transform; with a Rigidbody on its object or the nearest one up the parents it is part
// of that body and moves with it. Disabling the component takes it out of the world.
#include "engine/core/component.h"
#include "engine/physics/bounds.h"
#include "engine/physics/physics_world.h"

#include <cstdint>

namespace mordane
{

class PhysicsSystem;
class Rigidbody;

class Collider : public Component
{
  public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // The world box around it, as of the last physics step or SyncTransforms.
    Bounds bounds() const;
    // The body it is part of, or nullptr.
    Rigidbody* attachedRigidbody() const { return body_; }
    // The point of the collider nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    // Its shape in the physics world; empty until it is first enabled.
    ColliderId physicsId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    Collider() = default;
    // The shape in its object's frame with the object's world scale applied.
    virtual ShapeDesc BuildShape(const Vector3& lossyScale) const = 0;
    // Subclasses call this when a property that shapes them was set.
    void ShapeChanged();

    // How it lives in the world; the character controller puts a walking capsule there instead.
    virtual void CreateInWorld();
    virtual void SetInWorld(bool inWorld);
    virtual void DestroyInWorld();
    // Brings the world up to the transform, layer and parent body; cheap when nothing changed.
    virtual void Sync(bool force);

    PhysicsSystem* system_ = nullptr;
    ColliderId id_;
    std::uint64_t syncedStamp_ = 0;
    int syncedLayer_ = -1;

  private:
    friend class PhysicsSystem;
    friend class Rigidbody;

    bool isTrigger_ = false;
    ShapeDesc syncedShape_;
    Rigidbody* body_ = nullptr; // kept by Sync and by the body leaving
    int registryIndex_ = -1;
};

} // namespace mordane

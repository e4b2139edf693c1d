#pragma once
// The physics in the frame: before any update it accumulates the frame's game time (scaled, so
// a time scale of 0 runs no steps), brings bodies and colliders up to their transforms, runs the
// fixed 1/60 s steps, writes moved bodies back to their transforms and then tells both objects of
// every trigger enter/stay/exit and collision enter (every enabled component of each, and of the
// rigid body's object when the collider sits on a child of it).
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

#include <vector>

namespace mordane
{

class Collider;
class Rigidbody;

class PhysicsSystem final : public EngineSystem
{
  public:
    // The current engine's physics, added on first use.
    static PhysicsSystem& Get();

    PhysicsWorld& world() { return world_; }
    void Physics(float gameDeltaSeconds) override;
    void SyncTransforms();
    // Fixed steps run in the last frame.
    int stepsLastFrame() const { return stepsLastFrame_; }

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    // The enabled Rigidbody on the collider's object or the nearest one up the parents.
    Rigidbody* NearestBody(const Collider& collider) const;
    void SyncBody(Rigidbody& body);
    template <class T> static void AddTo(std::vector<T*>& list, T* item);
    template <class T> static void RemoveFrom(std::vector<T*>& list, T* item);
    void WriteBack();
    void Deliver();

    PhysicsWorld world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    int stepsLastFrame_ = 0;
};

} // namespace mordane

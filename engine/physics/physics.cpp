/*
 * Static front for the physics world that speaks in components instead of ids. Each query turns
 * the layer mask and trigger choice into a `QueryFilter`, runs it on the world, and maps the ids
 * found back to `Collider` pointers through their user data. The world is fetched anew on each
 * call, so no pointer to it is kept between calls.
 */
#include "engine/physics/physics.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace mordane
{
namespace
{

QueryFilter FilterFor(LayerMask mask, QueryTriggerInteraction triggers)
{
    QueryFilter f;
    f.mask = mask;
    // The global switch is read at the time of the query, so changing it affects the next
    // UseGlobal call; Ignore leaves both sides false.
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    return f;
}

Collider* ColliderOf(const PhysicsWorld& world, ColliderId id)
{
    // Relies on the user data being a `Collider*`, as `Collider::CreateInWorld` stores it. A
    // subclass that creates its world shape differently must store that same pointer type.
    return static_cast<Collider*>(world.ColliderUserData(id));
}

RaycastHit ToHit(const PhysicsWorld& world, const RayHit& h)
{
    RaycastHit hit;
    hit.collider = ColliderOf(world, h.collider);
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    // A shape without user data still yields point, normal and distance, with the three pointers
    // left null.
    if (hit.collider != nullptr)
    {
        hit.transform = &hit.collider->transform();
        hit.rigidbody = hit.collider->attachedRigidbody();
    }
    return hit;
}

} // namespace

PhysicsSystem& Physics::System()
{
    return PhysicsSystem::Get();
}

PhysicsWorld& Physics::World()
{
    return System().world();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers)
{
    const PhysicsWorld& world = World();
    const auto found = world.Raycast(origin, direction, maxDistance, FilterFor(layerMask, triggers));
    if (!found)
    {
        // On a miss `hit` keeps whatever the caller had in it.
        return false;
    }
    hit = ToHit(world, *found);
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers)
{
    return World().Raycast(origin, direction, maxDistance, FilterFor(layerMask, triggers)).has_value();
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers)
{
    const PhysicsWorld& world = World();
    std::vector<RaycastHit> out;
    for (const RayHit& h : world.RaycastAll(origin, direction, maxDistance, FilterFor(layerMask, triggers)))
    {
        // Keeps the world's order, and keeps hits whose collider is null.
        out.push_back(ToHit(world, h));
    }
    return out;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers)
{
    const PhysicsWorld& world = World();
    const auto found =
        world.SphereCast(origin, radius, direction, maxDistance, FilterFor(layerMask, triggers));
    if (!found)
    {
        return false;
    }
    hit = ToHit(world, *found);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers)
{
    const PhysicsWorld& world = World();
    std::vector<Collider*> out;
    for (const ColliderId id : world.OverlapSphere(position, radius, FilterFor(layerMask, triggers)))
    {
        // Unlike `RaycastAll`, shapes without a component are dropped, since a bare pointer would
        // tell the caller nothing.
        if (Collider* c = ColliderOf(world, id))
        {
            out.push_back(c);
        }
    }
    return out;
}

void Physics::SetLayerCollision(int a, int b, bool collide)
{
    World().SetLayerCollision(a, b, collide);
}

bool Physics::GetLayerCollision(int a, int b)
{
    return World().GetLayerCollision(a, b);
}

void Physics::SyncTransforms()
{
    System().SyncTransforms();
}

} // namespace mordane

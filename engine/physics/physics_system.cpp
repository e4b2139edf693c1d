#include "engine/physics/physics_system.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>

namespace mordane
{
namespace
{

// Describes the contact as self sees it. With a moving at (3, 0, 0) and b still, the event holds
// (3, 0, 0): a is given (-3, 0, 0) and b is given (3, 0, 0), the velocity of other minus that of
// self. Normals are turned likewise and point from other to self.
Collision MakeCollision(Collider& self, Collider& other, const ContactEvent& e, bool selfIsA)
{
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.transform = &other.transform();
    c.gameObject = &other.gameObject();
    // The event has a's velocity minus b's and normals from b to a.
    c.relativeVelocity = selfIsA ? -e.relativeVelocity : e.relativeVelocity;
    for (int i = 0; i < e.pointCount; ++i)
    {
        const ContactPointInfo& p = e.points[static_cast<std::size_t>(i)];
        c.contacts.push_back({p.point, selfIsA ? p.normal : -p.normal, p.separation, &self, &other});
    }
    return c;
}

void Tell(Component& c, ContactEventType type, Collider& self, Collider& other, const ContactEvent& e,
          bool selfIsA)
{
    switch (type)
    {
    case ContactEventType::TriggerEnter:
        c.OnTriggerEnter(other);
        break;
    case ContactEventType::TriggerStay:
        c.OnTriggerStay(other);
        break;
    case ContactEventType::TriggerExit:
        c.OnTriggerExit(other);
        break;
    case ContactEventType::CollisionEnter:
        c.OnCollisionEnter(MakeCollision(self, other, e, selfIsA));
        break;
    }
}

} // namespace

PhysicsSystem& PhysicsSystem::Get()
{
    Engine& engine = Engine::Current();
    if (PhysicsSystem* system = engine.GetSystem<PhysicsSystem>())
    {
        return *system;
    }
    return engine.AddSystem<PhysicsSystem>();
}

void PhysicsSystem::Physics(float gameDeltaSeconds)
{
    stepsLastFrame_ = 0;
    // Passed on even when no step follows, so a change made while time stands still is in place
    // for the next step.
    world_.SetGravity(mordane::Physics::gravity);
    // The negated comparison also stops NaN, along with zero and negative time.
    if (!(gameDeltaSeconds > 0.0f))
    {
        return;
    }
    // Must come before the step, or the step would start from old poses and WriteBack would
    // overwrite what the scene had moved.
    SyncTransforms();
    stepsLastFrame_ = world_.Step(gameDeltaSeconds);
    // A short frame may complete no step. Bodies marked for writing keep their mark until a frame
    // that does.
    if (stepsLastFrame_ == 0)
    {
        return;
    }
    WriteBack();
    Deliver();
}

void PhysicsSystem::SyncTransforms()
{
    for (std::size_t i = 0; i < bodies_.size(); ++i)
    {
        SyncBody(*bodies_[i]);
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i)
    {
        colliders_[i]->Sync(false);
    }
}

// The registries hold live components only: each leaves in its OnDisable.
template <class T> void PhysicsSystem::AddTo(std::vector<T*>& list, T* item)
{
    // A negative index means not registered. A second registration is ignored, so no item is
    // listed twice.
    if (item->registryIndex_ >= 0)
    {
        return;
    }
    item->registryIndex_ = static_cast<int>(list.size());
    list.push_back(item);
}

template <class T> void PhysicsSystem::RemoveFrom(std::vector<T*>& list, T* item)
{
    if (item->registryIndex_ < 0)
    {
        return;
    }
    // The last item fills the gap, which avoids a search and a shift but does not keep the order:
    // when B leaves [A, B, C], C takes index 1. If the item is itself the last, it is written onto
    // its own place, so its index may be set to -1 only at the end.
    T* last = list.back();
    list[static_cast<std::size_t>(item->registryIndex_)] = last;
    last->registryIndex_ = item->registryIndex_;
    list.pop_back();
    item->registryIndex_ = -1;
}

void PhysicsSystem::Register(Collider* collider)
{
    AddTo(colliders_, collider);
}

void PhysicsSystem::Unregister(Collider* collider)
{
    RemoveFrom(colliders_, collider);
}

void PhysicsSystem::Register(Rigidbody* body)
{
    AddTo(bodies_, body);
    // Colliders below it that have no nearer body join it now.
    for (Collider* c : body->gameObject().GetComponentsInChildren<Collider>(true))
    {
        if (c->registryIndex_ >= 0)
        {
            c->Sync(true);
        }
    }
}

void PhysicsSystem::Unregister(Rigidbody* body)
{
    RemoveFrom(bodies_, body);
    // Gathered before the body is destroyed, because afterwards its id no longer leads to its
    // colliders.
    std::vector<Collider*> riders;
    for (const ColliderId id : world_.BodyColliders(body->id_))
    {
        if (auto* c = static_cast<Collider*>(world_.ColliderUserData(id)))
        {
            riders.push_back(c);
        }
    }
    world_.DestroyBody(body->id_);
    // Cleared before the riders sync: NearestBody passes over a body without an id, so a search
    // cannot come back to this one.
    body->id_ = {};
    // They stay where they are, on a body further up or as fixed colliders.
    for (Collider* c : riders)
    {
        c->body_ = nullptr;
        if (c->registryIndex_ >= 0)
        {
            c->Sync(true);
        }
    }
}

Rigidbody* PhysicsSystem::NearestBody(const Collider& collider) const
{
    // Colliders move every frame and most have no body above them: ask each component what it
    // is only on the objects that hold a live body.
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent())
    {
        const GameObject* object = &t->gameObject();
        if (std::none_of(bodies_.begin(), bodies_.end(),
                         [object](const Rigidbody* b) { return &b->gameObject() == object; }))
        {
            continue;
        }
        for (const auto& component : object->components())
        {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && body->id_ && body->isActiveAndEnabled())
            {
                return body;
            }
        }
    }
    return nullptr;
}

void PhysicsSystem::SyncBody(Rigidbody& body)
{
    const Transform& t = body.transform();
    // A requested move wins over a changed transform. If only the position is requested, the
    // rotation is read from the world and stays as it is, and the other way round.
    if (body.hasMovePosition_ || body.hasMoveRotation_)
    {
        const Vector3 p = body.hasMovePosition_ ? body.movePosition_ : world_.BodyPosition(body.id_);
        const Quaternion q = body.hasMoveRotation_ ? body.moveRotation_ : world_.BodyRotation(body.id_);
        world_.SetBodyPose(body.id_, p, q);
        body.hasMovePosition_ = body.hasMoveRotation_ = false;
        // Makes WriteBack copy the pose even if the step does not report this body as moved.
        body.writePending_ = true;
    }
    else if (t.changeStamp() != body.syncedStamp_)
    {
        // Moved by hand: a dynamic body is teleported, a kinematic one follows.
        world_.SetBodyPose(body.id_, t.position(), t.rotation());
        // Without the new stamp the same change would be sent again next frame.
        body.syncedStamp_ = t.changeStamp();
    }
}

void PhysicsSystem::WriteBack()
{
    struct Rider
    {
        Collider* collider;
        bool inStep;
    };
    std::vector<Rider> riders;
    for (std::size_t i = 0; i < bodies_.size(); ++i)
    {
        Rigidbody& body = *bodies_[i];
        if (!world_.BodyMovedLastStep(body.id_) && !body.writePending_)
        {
            continue;
        }
        body.writePending_ = false;
        // Colliders riding on the body were in step with their transforms; moving the body's
        // transform moves theirs, and they stay in step without another look.
        riders.clear();
        for (const ColliderId id : world_.BodyColliders(body.id_))
        {
            if (auto* c = static_cast<Collider*>(world_.ColliderUserData(id)))
            {
                // A rider whose stamp already differs has a change of its own waiting. It must not
                // get a fresh stamp below, or that change would be lost.
                riders.push_back({c, c->transform().changeStamp() == c->syncedStamp_});
            }
        }
        Transform& t = body.transform();
        t.SetPositionAndRotation(world_.BodyPosition(body.id_), world_.BodyRotation(body.id_));
        // Read after the write, so that SyncBody does not take this move for one made by hand.
        body.syncedStamp_ = t.changeStamp();
        for (const Rider& r : riders)
        {
            if (r.inStep)
            {
                r.collider->syncedStamp_ = r.collider->transform().changeStamp();
            }
        }
    }
}

void PhysicsSystem::Deliver()
{
    // Callbacks may destroy or disable anything, the objects being told included. So every
    // contact, and every component to tell about it, is taken down as handles before the first
    // call, and the handles are resolved again before each call: what a callback removed is
    // skipped, and what it adds is not told until the next step.
    struct Delivery
    {
        std::size_t event;
        bool selfIsA;
        Handle<Collider> self;
        Handle<Collider> other;
        std::size_t firstListener;
        std::size_t endListener;
    };
    // A copy, so the loops below do not depend on what callbacks do to the world.
    const std::vector<ContactEvent> events = world_.events();
    std::vector<Delivery> deliveries;
    std::vector<Handle<Component>> listeners;
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        auto* a = static_cast<Collider*>(world_.ColliderUserData(events[i].a));
        auto* b = static_cast<Collider*>(world_.ColliderUserData(events[i].b));
        if (a == nullptr || b == nullptr)
        {
            continue;
        }
        for (const bool selfIsA : {true, false})
        {
            Collider* self = selfIsA ? a : b;
            // All listeners share one list, and each delivery covers the range from firstListener
            // up to, but not including, endListener. If a has 3 components and b has 2, with no
            // body on another object, the ranges are 0 to 3 and 3 to 5.
            Delivery d{
                i, selfIsA, Handle<Collider>(self), Handle<Collider>(selfIsA ? b : a), listeners.size(), 0};
            GameObject* receivers[2] = {&self->gameObject(), nullptr};
            // The body's object is added only if it differs from the collider's own, or its
            // components would be told twice.
            if (Rigidbody* body = self->attachedRigidbody();
                body != nullptr && &body->gameObject() != receivers[0])
            {
                receivers[1] = &body->gameObject();
            }
            for (GameObject* receiver : receivers)
            {
                if (receiver != nullptr)
                {
                    for (const auto& c : receiver->components())
                    {
                        listeners.emplace_back(c.get());
                    }
                }
            }
            d.endListener = listeners.size();
            deliveries.push_back(d);
        }
    }
    for (const Delivery& d : deliveries)
    {
        for (std::size_t i = d.firstListener; i < d.endListener; ++i)
        {
            Collider* self = d.self.Get();
            Collider* other = d.other.Get();
            // Losing either collider ends the whole delivery, while a lost or disabled listener is
            // skipped alone.
            if (self == nullptr || other == nullptr)
            {
                break;
            }
            Component* c = listeners[i].Get();
            if (c != nullptr && c->isActiveAndEnabled())
            {
                Tell(*c, events[d.event].type, *self, *other, events[d.event], d.selfIsA);
            }
        }
    }
}

} // namespace mordane

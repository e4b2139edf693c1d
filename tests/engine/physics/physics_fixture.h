/*
 * Gives a test a running engine, quick ways to build objects, and a text log of what physics told
 * whom. A test builds its scene with Object, Box or Ball, puts a ContactLog on the objects that
 * should listen, advances time with Frames, then compares Told() with the lines it expects. The
 * log and the Physics settings are global, so SetUp resets them before the test body runs.
 */
#pragma once
// A headless engine with a hand-driven clock, objects with colliders made in one line, and a
// component that writes down every physics callback its object receives.
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mordane::test
{

// "zone enter ball": who was told what about whom.
inline std::vector<std::string>& Told()
{
    // Being in an inline function, this is one list for the whole program. It outlives a test, and
    // a test can clear it midway to look at a later phase alone.
    static std::vector<std::string> told;
    return told;
}

class ContactLog : public Component
{
  public:
    std::function<void(Collider&)> onEnter; // runs after the enter is written down
    Collision lastCollision;

    void OnTriggerEnter(Collider& other) override
    {
        Write("enter", other);
        if (onEnter)
        {
            onEnter(other);
        }
    }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    void OnCollisionEnter(const Collision& c) override
    {
        // Copied so that a test can inspect it after the callback has returned.
        lastCollision = c;
        Write("hit", *c.collider);
    }

  private:
    void Write(const char* what, Collider& other)
    {
        Told().push_back(gameObject().name + " " + what + " " + other.gameObject().name);
    }
};

class PhysicsSceneTest : public ::testing::Test
{
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        Log::SetEcho(false);
        Told().clear();
        Physics::gravity = {0.0f, -9.81f, 0.0f};
        Physics::queriesHitTriggers = false;
    }
    void TearDown() override
    {
        // These statics outlive the engine member, so they are put back for whatever test runs
        // next.
        Physics::gravity = {0.0f, -9.81f, 0.0f};
        Physics::queriesHitTriggers = false;
        Log::SetEcho(true);
    }

    static GameObject* Object(const std::string& name, const Vector3& at, int layer = 0,
                              Transform* parent = nullptr)
    {
        GameObject* o = GameObject::Create(name, parent);
        o->layer = layer;
        // A world position even under a parent: a child made at its parent's own coordinates sits
        // exactly on it.
        o->transform().SetPosition(at);
        return o;
    }
    static GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size, int layer = 0,
                           bool trigger = false)
    {
        GameObject* o = Object(name, at, layer);
        auto* box = o->AddComponent<BoxCollider>();
        // Full edge lengths: size 1 at z = 5 puts the near face at 4.5.
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    static GameObject* Ball(const std::string& name, const Vector3& at, float radius = 0.5f)
    {
        GameObject* o = Object(name, at);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        o->AddComponent<Rigidbody>();
        return o;
    }
    void Frames(int n) { engine.Frames(n, kFrame); }

    Engine engine;
};

} // namespace mordane::test

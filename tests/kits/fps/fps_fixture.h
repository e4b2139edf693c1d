#pragma once
// A headless world for the first-person kit: a hand-driven clock, a silent sound backend that
// records what played, no hook handlers, and builders for the static shapes tests shoot at.
#include "engine/audio/audio.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_layers.h"
#include "kits/fps/fps_hooks.h"
#include "kits/fps/screen_shake.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace mordane::test
{

class FpsTest : public ::testing::Test
{
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override
    {
        Log::SetEcho(false);
        Log::ClearRecent();
        Audio::UseBackend(std::make_unique<SilentBackend>());
        Random::InitState(7);
        FpsHooks::ClearAll();
        ScreenShake::shakeStrength = 0.0f;
    }
    void TearDown() override
    {
        FpsHooks::ClearAll();
        Resources::Clear();
        ScreenShake::shakeStrength = 0.0f;
        Log::SetEcho(true);
    }

    void Frames(int n) { engine.Frames(n, kStep); }
    void Seconds(float s) { engine.Advance(s, kStep); }
    AudioBackend& sound() { return Audio::Backend(); }

    // A static box centred on `centre`.
    GameObject* Box(const std::string& name, const Vector3& centre, const Vector3& size,
                    int layer = layers::kDefault)
    {
        GameObject* o = GameObject::Create(name);
        o->layer = layer;
        o->transform().SetPosition(centre);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    // Ground whose top is at y = 0.
    GameObject* Floor() { return Box("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}); }

    Engine engine;
};

} // namespace mordane::test

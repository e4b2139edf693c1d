// Physics costs of one frame in a level the size of the game's: 500 boxes of level geometry.
//   Queries: 1,000 ray casts and 100 sphere overlaps while 50 capsules walk about (aim: < 2 ms).
//   Step: one fixed step with 200 awake rigid bodies and 50 character controllers moving
//   (aim: < 2 ms).
// Run on demand: build/default/bench/physics_bench
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace mordane
{
namespace
{

// Both benchmarks use this as the length of a frame: it advances their clocks, turns speeds into
// distances and is the step given to the physics.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalfLevel = 60.0f; // metres from the centre to the walls
constexpr int kLevelBoxes = 500;
constexpr int kCapsules = 50;
constexpr int kBodies = 200;
constexpr int kRays = 1000;
constexpr int kOverlaps = 100;
constexpr float kRayRange = 100.0f;

// The floor, four walls and crates, houses and pillars scattered over it.
void BuildLevel()
{
    // Rotation is about the vertical axis only, so a box's top and bottom stay level and its
    // height is exactly size.y.
    auto box = [](const Vector3& at, const Vector3& size)
    {
        GameObject* o = GameObject::Create("Level");
        o->transform().SetPosition(at);
        o->transform().SetRotation(Euler(0, Random::Range(0.0f, 90.0f), 0));
        o->AddComponent<BoxCollider>()->SetSize(size);
    };
    // The slab is 1 thick and centred at y = -0.5, so its top face lies at y = 0, the ground level
    // that the boxes below stand on.
    box({0, -0.5f, 0}, {2 * kHalfLevel, 1, 2 * kHalfLevel});
    for (const float side : {-1.0f, 1.0f})
    {
        box({side * kHalfLevel, 2, 0}, {1, 4, 2 * kHalfLevel});
        box({0, 2, side * kHalfLevel}, {2 * kHalfLevel, 4, 1});
    }
    // Counting starts at 5 because the floor and four walls already exist; 495 more bring the
    // level to kLevelBoxes.
    for (int i = 5; i < kLevelBoxes; ++i)
    {
        // The size is drawn before the position because the centre height depends on it: a box 3
        // tall is centred at 1.5, which puts its underside at 0.
        const Vector3 size(Random::Range(0.5f, 6.0f), Random::Range(0.3f, 5.0f), Random::Range(0.5f, 6.0f));
        box({Random::Range(-kHalfLevel, kHalfLevel), size.y * 0.5f, Random::Range(-kHalfLevel, kHalfLevel)},
            size);
    }
}

Vector3 RandomDirection()
{
    const float yaw = Random::Range(0.0f, 2.0f * kPi);
    const float pitch = Random::Range(-0.3f, 0.3f);
    return {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
}

// The margin of 2 keeps x and z between -58 and 58, short of the level's edge at 60.
Vector3 RandomSpot(float height)
{
    return {Random::Range(-kHalfLevel + 2, kHalfLevel - 2), height,
            Random::Range(-kHalfLevel + 2, kHalfLevel - 2)};
}

void Queries(benchmark::State& state)
{
    Log::SetEcho(false);
    Engine engine;
    // The fixed seed must be set before BuildLevel draws its first number. Google Benchmark may
    // call this function several times while it settles on an iteration count, and each call then
    // gets the same sequence.
    Random::InitState(7);
    BuildLevel();
    // NPCs: kinematic capsules walking in circles.
    std::vector<Transform*> walkers;
    for (int i = 0; i < kCapsules; ++i)
    {
        GameObject* o = GameObject::Create("Npc");
        o->layer = 13;
        o->transform().SetPosition(RandomSpot(1.0f));
        o->AddComponent<CapsuleCollider>();
        o->AddComponent<Rigidbody>()->SetIsKinematic(true);
        walkers.push_back(&o->transform());
    }
    std::vector<Vector3> origins;
    std::vector<Vector3> directions;
    // Rays and spheres are drawn ahead of the loop, so random number generation is not part of the
    // measured time.
    for (int i = 0; i < kRays; ++i)
    {
        origins.push_back(RandomSpot(Random::Range(0.5f, 3.0f)));
        directions.push_back(RandomDirection());
    }
    std::vector<Vector3> centres;
    std::vector<float> radii;
    for (int i = 0; i < kOverlaps; ++i)
    {
        centres.push_back(RandomSpot(1.0f));
        radii.push_back(Random::Range(2.0f, 7.0f));
    }
    engine.Frames(2, kFrame);
    float t = 0.0f;
    std::size_t hits = 0;
    for (auto _ : state)
    {
        t += kFrame;
        // Moving the walkers counts towards the measured frame. The heading turns 1 radian per
        // second at speed 3, which gives a circle of radius 3 and a move of 0.05 per frame; adding
        // i puts the walkers out of phase.
        for (std::size_t i = 0; i < walkers.size(); ++i)
        {
            const float phase = t + static_cast<float>(i);
            walkers[i]->Translate(Vector3(std::cos(phase), 0, std::sin(phase)) * (3.0f * kFrame));
        }
        // Stays between the moves and the queries, so the cost of bringing 50 moved capsules up to
        // date is measured too.
        Physics::SyncTransforms();
        RaycastHit hit;
        for (int i = 0; i < kRays; ++i)
        {
            // A ray adds at most 1 however much lies along it, while an overlap below adds the
            // size of its whole result.
            hits += Physics::Raycast(origins[static_cast<std::size_t>(i)],
                                     directions[static_cast<std::size_t>(i)], hit, kRayRange)
                        ? 1
                        : 0;
        }
        for (int i = 0; i < kOverlaps; ++i)
        {
            hits += Physics::OverlapSphere(centres[static_cast<std::size_t>(i)],
                                           radii[static_cast<std::size_t>(i)])
                        .size();
        }
        // Makes the total count as used, so the compiler cannot drop the queries as dead work.
        benchmark::DoNotOptimize(hits);
    }
    // An average per iteration. If it shifts between two builds, the queries found different
    // things and their times are not directly comparable.
    state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(Queries)->Unit(benchmark::kMillisecond);

void Step(benchmark::State& state)
{
    Log::SetEcho(false);
    Engine engine;
    Random::InitState(11);
    BuildLevel();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < kBodies; ++i)
    {
        GameObject* o = GameObject::Create("Prop");
        // Props in heaps of ten, so they keep landing on each other as well as on the level.
        const Vector3 heap = RandomSpot(0.0f) * 0.5f;
        o->transform().SetPosition(heap +
                                   Vector3(Random::Range(-1.0f, 1.0f), 2.0f + static_cast<float>(i % 10), 0));
        if (i % 2 == 0)
        {
            o->AddComponent<BoxCollider>()->SetSize(Vector3(Random::Range(0.3f, 1.0f)));
        }
        else
        {
            o->AddComponent<SphereCollider>()->SetRadius(Random::Range(0.15f, 0.5f));
        }
        bodies.push_back(o->AddComponent<Rigidbody>());
    }
    std::vector<CharacterController*> walkers;
    for (int i = 0; i < kCapsules; ++i)
    {
        GameObject* o = GameObject::Create("Walker");
        o->layer = 11;
        // The tallest box is 5 high, so a start at 6 puts the walkers above the crates and they
        // begin by falling.
        o->transform().SetPosition(RandomSpot(6.0f));
        auto* cc = o->AddComponent<CharacterController>();
        cc->SetCenter({0, 1, 0});
        walkers.push_back(cc);
    }
    // The loop steps the physics directly and never runs an engine frame, so the delta time is set
    // by hand here.
    Time::deltaTime = kFrame;
    // Vertical speed of each walker, carried from one iteration to the next and indexed like
    // walkers.
    std::vector<float> fall(walkers.size(), 0.0f);
    PhysicsSystem& physics = PhysicsSystem::Get();
    float t = 0.0f;
    for (auto _ : state)
    {
        t += kFrame;
        // The worst case: nothing has gone to sleep.
        for (Rigidbody* b : bodies)
        {
            b->WakeUp();
        }
        for (std::size_t i = 0; i < walkers.size(); ++i)
        {
            CharacterController& cc = *walkers[i];
            // On the ground a small constant downward speed keeps the walker pressed to the floor.
            // In the air the speed changes by 20 / 60, about 0.33, each frame, so a second of
            // falling adds 20.
            fall[i] = cc.isGrounded() ? -1.0f : fall[i] - 20.0f * kFrame;
            const float phase = 0.3f * t + static_cast<float>(i);
            // The vector is a velocity; kFrame turns it into this frame's displacement, about
            // 0.067 horizontally. Turning at 0.3 radians per second gives wide circles of radius
            // 13.3.
            cc.Move(Vector3(4.0f * std::cos(phase), fall[i], 4.0f * std::sin(phase)) * kFrame);
        }
        physics.Physics(kFrame);
    }
}
BENCHMARK(Step)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace mordane

BENCHMARK_MAIN();

// One frame of a firefight: 20 enemy soldiers, every one alerted and shooting at the player, in a
// level of 300 boxes. Game logic and physics together, headless, on one core (aim: < 1 ms).
// Counters: shots a frame and how many soldiers see the player, so a quiet run is noticed, and
// the 99th-percentile and worst frame (thinking is staggered, so spikes should be small).
// Run on demand: build/default/bench/ai_bench
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_layers.h"
#include "kits/ai/ai_hooks.h"
#include "kits/ai/npc_brain.h"
#include "kits/ai/soldier_rig.h"
#include "kits/fps/player_vitals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace mordane
{
namespace
{

// A fixed step of one sixtieth of a second, so the simulated time does not depend on how long a
// frame takes to compute.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalfLevel = 50.0f;
constexpr int kLevelBoxes = 300;
constexpr int kEnemies = 20;
constexpr float kRingInner = 10.0f; // enemies stand this far from the player, and no farther than
constexpr float kRingOuter = 22.0f;
// Measured from the player to a box's centre, not its edge: a crate 3 by 3 turned by 45 degrees
// reaches about 2.1 closer than its centre.
constexpr float kClearAroundPlayer = 7.0f;
// At 60 frames a second this is 3 seconds, ten times the 0.3 second reaction delay the soldiers
// get below.
constexpr int kWarmUpFrames = 180;

// Takes the centre of the box, not its base, and the yaw in degrees.
void Box(const Vector3& at, const Vector3& size, float yaw)
{
    GameObject* o = GameObject::Create("Level");
    o->transform().SetPositionAndRotation(at, Euler(0.0f, yaw, 0.0f));
    o->AddComponent<BoxCollider>()->SetSize(size);
}

// Floor, four walls, and crates and walls scattered about, none on the player.
void BuildLevel()
{
    // The centre lies half the floor's thickness below zero, which puts its top at y = 0, where
    // the crates and the player stand.
    Box({0, -0.5f, 0}, {2 * kHalfLevel, 1, 2 * kHalfLevel}, 0.0f);
    for (const float side : {-1.0f, 1.0f})
    {
        Box({side * kHalfLevel, 2, 0}, {1, 4, 2 * kHalfLevel}, 0.0f);
        Box({0, 2, side * kHalfLevel}, {2 * kHalfLevel, 4, 1}, 0.0f);
    }
    // The floor and the four walls are already made, so the level ends with 300 boxes in all, 295
    // of them crates.
    int made = 5;
    while (made < kLevelBoxes)
    {
        const Vector3 at(Random::Range(-kHalfLevel, kHalfLevel), 0.0f,
                         Random::Range(-kHalfLevel, kHalfLevel));
        if (glm::length(Vector2(at.x, at.z)) < kClearAroundPlayer)
        {
            // A rejected spot is not counted, so the loop draws again until the full number
            // stands.
            continue;
        }
        const Vector3 size(Random::Range(0.6f, 3.0f), Random::Range(0.6f, 1.4f), Random::Range(0.6f, 3.0f));
        Box({at.x, size.y * 0.5f, at.z}, size, Random::Range(0.0f, 90.0f));
        ++made;
    }
}

PlayerVitals* BuildPlayer()
{
    GameObject* p = GameObject::Create("Player");
    p->tag = tags::kPlayer;
    p->layer = layers::kPlayer;
    auto* cc = p->AddComponent<CharacterController>();
    cc->SetHeight(1.8f);
    cc->SetRadius(0.4f);
    cc->SetCenter({0.0f, 0.9f, 0.0f});
    GameObject* camera = GameObject::Create("Main Camera", &p->transform());
    camera->tag = tags::kMainCamera;
    camera->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    auto* vitals = p->AddComponent<PlayerVitals>();
    // Enough hit points to outlast the shooting, since a dead player would end the fight being
    // measured.
    vitals->hitPoints = vitals->maximumHitPoints = 1.0e9f;
    return vitals;
}

void BuildEnemies(Engine& engine)
{
    for (int i = 0; i < kEnemies; ++i)
    {
        // Spaces the soldiers 18 degrees apart. For i = 5 the angle is 90 degrees, which puts the
        // soldier at x = ring, z = 0; the 180 added to the yaw below turns him back towards the
        // player at the origin.
        const float angle = 2.0f * kPi * static_cast<float>(i) / kEnemies;
        const float ring = Random::Range(kRingInner, kRingOuter);
        const Vector3 at(std::sin(angle) * ring, 0.05f, std::cos(angle) * ring);
        engine.BeginBuild();
        SoldierRig rig = SoldierRig::Build("Soldier " + std::to_string(i));
        rig.root->transform().SetPositionAndRotation(at, Euler(0.0f, angle * kRad2Deg + 180.0f, 0.0f));
        rig.brain->huntPlayer = true;
        rig.brain->reactionDelay = 0.3f;
        rig.brain->preferredDistance = 12.0f;
        engine.EndBuild();
    }
}

// Builds the world from nothing on each call, and the library may call this several times while it
// settles on an iteration count. The fixed seed is set before anything is placed, so each call
// lays out the same level and ring.
void TwentySoldiersInAFirefight(benchmark::State& state)
{
    Log::SetEcho(false);
    Engine engine;
    Random::InitState(3);
    AiHooks::Get() = {};
    BuildLevel();
    BuildPlayer();
    BuildEnemies(engine);
    for (NpcBrain* b : NpcBrain::All())
    {
        // The player was never moved from the origin, so the alert points at where he stands.
        b->Alert(vec3::zero);
    }
    // Runs before the timed loop, so the move into combat is not part of the result.
    engine.Frames(kWarmUpFrames, kFrame);

    // The soldiers' counters already include the warm-up shots, so these are subtracted at the
    // end.
    int shotsBefore = 0;
    for (NpcBrain* b : NpcBrain::All())
    {
        shotsBefore += b->shotsFired();
    }
    std::int64_t frames = 0;
    double seeing = 0.0;
    std::vector<double> frameMicros;
    for (auto _ : state)
    {
        // The library reports an average, so each frame is also timed by itself to get the
        // percentile and the worst case. The counting after the second clock reading stays out of
        // these samples, though the library's own time includes it.
        const auto begin = std::chrono::steady_clock::now();
        engine.Frame(kFrame);
        frameMicros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        ++frames;
        int s = 0;
        for (NpcBrain* b : NpcBrain::All())
        {
            s += b->canSeeTarget() ? 1 : 0;
        }
        // Summed over the frames and divided by their number later, giving the average count of
        // soldiers who see the player.
        seeing += s;
    }
    int shotsAfter = 0;
    int inCombat = 0;
    for (NpcBrain* b : NpcBrain::All())
    {
        shotsAfter += b->shotsFired();
        inCombat += b->state() == NpcState::Combat ? 1 : 0;
    }
    // With 40 shots before the loop and 100 after it, 120 frames give 0.5 shots a frame; the casts
    // keep the fraction.
    state.counters["shots_per_frame"] =
        static_cast<double>(shotsAfter - shotsBefore) / static_cast<double>(frames);
    state.counters["seeing_player"] = seeing / static_cast<double>(frames);
    // A snapshot after the last frame, not an average like the two counters above.
    state.counters["in_combat"] = inCombat;
    std::sort(frameMicros.begin(), frameMicros.end());
    // Relies on the ascending sort. With 1000 frames this reads index 990, leaving nine slower
    // samples above it; with a single frame it reads index 0.
    state.counters["p99_us"] = frameMicros[frameMicros.size() * 99 / 100];
    state.counters["max_us"] = frameMicros.back();
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}

BENCHMARK(TwentySoldiersInAFirefight)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace
} // namespace mordane

BENCHMARK_MAIN();

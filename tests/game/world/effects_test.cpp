/*
 * Steps small scene effects frame by frame and checks what they leave: lights that fade or
 * flicker, particle objects that remove themselves, generators that spawn by chance, and the two
 * buttons that drop boxes and clear them. The fixture seeds the generator and registers a particle
 * and a box template. Each test builds its own objects, then runs frames or calls a button's
 * pointer handler directly. Objects expected to vanish are held through handles, which read as
 * false once their object is gone.
 */
#include "game/state/scene_names.h"
#include "game/world/box_emitter.h"
#include "game/world/clear_scene.h"
#include "game/world/destroy_particle_system.h"
#include "game/world/generate_particles.h"
#include "game/world/light_decay.h"
#include "game/world/lightflicker.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/graphics/light.h"
#include "engine/graphics/particle_system.h"
#include "engine/log/log.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace mordane
{
namespace
{

constexpr float kFrame = 1.0f / 60.0f;
// The warnings are counted by their text, so these must match the logged wording to the letter.
constexpr const char* kInvalidChance =
    "ParticleChance is an invalid number. Clamping the value to make it valid";
constexpr const char* kZeroChance =
    "ParticleChance is zero. Consider disabling the script since no particles will be generated";

class EffectsTest : public test::SceneTest
{
  protected:
    void SetUp() override
    {
        Random::InitState(3);
        Resources::Register("Test/Particles", [] { return GameObject::Create("Particles"); });
        Resources::Register("Test/Box",
                            []
                            {
                                GameObject* box = GameObject::Create("Box");
                                box->tag = ClearScene::kBoxTag;
                                return box;
                            });
    }
    static Light* FlashLight(float intensity, float lightTime)
    {
        GameObject* o = GameObject::Create("Flash");
        auto* light = o->AddComponent<Light>();
        light->intensity = intensity;
        // The time is set before any frame runs, so the first fading step already uses it.
        o->AddComponent<LightDecay>()->lightTime = lightTime;
        return light;
    }
    int Warnings(const char* text) const { return Logged(LogLevel::Warn, text); }
};

// ---- LightDecay
// ---------------------------------------------------------------------------------------------------

TEST_F(EffectsTest, TheFlashFadesExponentiallyAndRemovesItselfOnceOut)
{
    Light* light = FlashLight(2.0f, 0.5f);
    const Handle<GameObject> flash(&light->gameObject());
    Frames(30);
    // Each frame keeps 1 - dt / lightTime of the intensity.
    EXPECT_NEAR(light->intensity, 2.0f * std::pow(1.0f - kFrame / 0.5f, 30.0f), 1e-4f);

    // The time scale is shared by the whole game. It has to go back to 1 below, or the remaining
    // frames would not fade the light.
    Time::timeScale = 0.0f;
    const float paused = light->intensity;
    Frames(30);
    EXPECT_FLOAT_EQ(light->intensity, paused) << "no fade while the game is paused";
    Time::timeScale = 1.0f;

    // 2 x 0.9667^n drops below 0.05 at n = 109.
    Frames(70); // 100 fading frames
    EXPECT_TRUE(flash);
    Frames(10);
    EXPECT_FALSE(flash);
}

// ---- Lightflicker
// -------------------------------------------------------------------------------------------------

TEST_F(EffectsTest, AFlickeringLightWandersWithinItsBounds)
{
    GameObject* o = GameObject::Create("Fire");
    auto* light = o->AddComponent<Light>();
    auto* flicker = o->AddComponent<Lightflicker>();
    flicker->minFlickerIntensity = 1.0f;
    flicker->maxFlickerIntensity = 3.0f;
    // Both start outside the bounds on the wrong side, so the first frame replaces them and the
    // checks see real intensities.
    float lo = 10.0f;
    float hi = -10.0f;
    for (int frame = 0; frame < 240; ++frame)
    {
        Frames(1);
        lo = std::min(lo, light->intensity);
        hi = std::max(hi, light->intensity);
    }
    EXPECT_GE(lo, 1.0f);
    EXPECT_LE(hi, 3.0f);
    // A light stuck at one value would pass the two bounds above, so the spread is checked too.
    EXPECT_GT(hi - lo, 0.2f) << "it does flicker";
}

// ---- DestroyParticleSystem
// ----------------------------------------------------------------------------------------

TEST_F(EffectsTest, AParticleObjectGoesOnceItsSystemHasStoppedAndNotBefore)
{
    struct Case
    {
        const char* what;
        bool loop;
        bool gone;
    };
    const Case cases[] = {{"one burst", false, true}, {"looping", true, false}};
    std::vector<Handle<GameObject>> objects;
    std::vector<Handle<ParticleSystem>> systems;
    for (const Case& c : cases)
    {
        GameObject* o = GameObject::Create(c.what);
        auto* ps = o->AddComponent<ParticleSystem>();
        // Emission lasts 0.1 s and a particle at most 0.3 s, so the single burst is over by about
        // 0.4 s. The checks fall at 0.1 s, with particles alive, and at 1.1 s.
        ps->duration = 0.1f;
        ps->burstCount = 5;
        ps->startLifetimeMin = 0.2f;
        ps->startLifetimeMax = 0.3f;
        ps->loop = c.loop;
        o->AddComponent<DestroyParticleSystem>();
        objects.emplace_back(o);
        systems.emplace_back(ps);
    }
    Frames(6);
    EXPECT_TRUE(objects[0]) << "its particles are still alive";
    EXPECT_FALSE(systems[0]->isStopped());
    Frames(60);
    // The looping system does not stop by itself, so its object has to be there at the same moment
    // the other is gone.
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        EXPECT_EQ(!objects[i], cases[i].gone) << cases[i].what;
    }
}

// ---- GenerateParticles
// --------------------------------------------------------------------------------------------

struct ChanceCase
{
    // Also used as the test's name, so it may hold only letters, digits and underscores, and no
    // two cases may share it.
    const char* what;
    int chance;
    int trials;
    int minSpawned; // out of the trials
    int maxSpawned;
    const char* warning; // nullptr: none
    // The chance after the first frame: a negative one is raised to 1, while 0 and values above
    // 100 stay as they were.
    int chanceAfter;
};

void PrintTo(const ChanceCase& c, std::ostream* os)
{
    *os << c.what;
}

class ParticleChance : public EffectsTest, public ::testing::WithParamInterface<ChanceCase>
{
};

TEST_P(ParticleChance, SpawnsUnderItselfByChance)
{
    const ChanceCase& c = GetParam();
    std::vector<GenerateParticles*> generators;
    // Each generator decides once, so many of them side by side measure the chance in a single
    // frame.
    for (int i = 0; i < c.trials; ++i)
    {
        GameObject* o = GameObject::Create("Effect");
        // Each generator has its own x, so a particle object left at the world origin would fail
        // the position check.
        o->transform().SetPosition({static_cast<float>(i), 1.0f, 0.0f});
        auto* g = o->AddComponent<GenerateParticles>();
        g->particles = Resources::Load("Test/Particles");
        g->particleChance = c.chance;
        generators.push_back(g);
    }
    Frames(1);

    int spawned = 0;
    for (GenerateParticles* g : generators)
    {
        EXPECT_EQ(g->particleChance, c.chanceAfter);
        const Transform& t = g->transform();
        ASSERT_LE(t.childCount(), 1);
        if (t.childCount() == 1)
        {
            ++spawned;
            EXPECT_NEAR(glm::distance(t.GetChild(0)->position(), t.position()), 0.0f, 1e-5f);
        }
    }
    EXPECT_GE(spawned, c.minSpawned);
    EXPECT_LE(spawned, c.maxSpawned);
    // Compares pointers, not text, which works because the cases use these same constants. Each
    // generator is expected to warn once, hence the number of trials.
    EXPECT_EQ(Warnings(kInvalidChance), c.warning == kInvalidChance ? c.trials : 0);
    EXPECT_EQ(Warnings(kZeroChance), c.warning == kZeroChance ? c.trials : 0);
}

// A chance of 50 over 200 trials averages 100 with a deviation of about 7, so 60 to 140 leaves
// more than five deviations on either side. A chance of 1 spawns nothing, which is why the
// negative case, raised to 1, expects no particles either.
INSTANTIATE_TEST_SUITE_P(Effects, ParticleChance,
                         ::testing::Values(ChanceCase{"OneNever", 1, 200, 0, 0, nullptr, 1},
                                           ChanceCase{"HundredAlways", 100, 200, 200, 200, nullptr, 100},
                                           ChanceCase{"AboveHundredAlways", 250, 50, 50, 50, nullptr, 250},
                                           ChanceCase{"HalfSometimes", 50, 200, 60, 140, nullptr, 50},
                                           ChanceCase{"ZeroWarnsAndStops", 0, 3, 0, 0, kZeroChance, 0},
                                           ChanceCase{"NegativeWarnsAndClampsToOne", -5, 3, 0, 0,
                                                      kInvalidChance, 1}),
                         [](const ::testing::TestParamInfo<ChanceCase>& info)
                         { return std::string(info.param.what); });

// ---- The effects test scene: box spawner and clear button
// ---------------------------------------------------------

TEST_F(EffectsTest, EachTapDropsABoxOnAWholeMetreNearTheEmitter)
{
    GameObject* spot = GameObject::Create("Emitter");
    spot->transform().SetPosition({5.0f, 1.0f, -3.0f});
    GameObject* button = GameObject::Create("Spawn Box");
    auto* emitter = button->AddComponent<BoxEmitter>();
    emitter->emitter = &spot->transform();
    emitter->boxes = {Resources::Load("Test/Box")};

    float lowest = 10.0f;
    float highest = -10.0f;
    // Sixty taps make 120 draws over the eight whole numbers from -4 to 3. With even draws,
    // missing a given end has a chance of about one in ten million, so both ends can be checked
    // exactly.
    for (int tap = 0; tap < 60; ++tap)
    {
        emitter->OnPointerDown(PointerEventData{});
    }
    const std::vector<GameObject*> boxes = GameObject::FindGameObjectsWithTag(ClearScene::kBoxTag);
    ASSERT_EQ(boxes.size(), 60u);
    for (GameObject* box : boxes)
    {
        // Measured from the emitter and not from the button, which is where the component sits.
        const Vector3 d = box->transform().position() - spot->transform().position();
        EXPECT_FLOAT_EQ(d.y, 0.0f);
        for (const float v : {d.x, d.z})
        {
            EXPECT_FLOAT_EQ(v, std::round(v));
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
    }
    EXPECT_EQ(lowest, -4.0f);
    EXPECT_EQ(highest, 3.0f) << "the top of [-4, 4) is excluded";
}

TEST_F(EffectsTest, ReleasingTheClearButtonRemovesBoxesAndShrapnelOnly)
{
    // Shrapnel appears twice, so removing just the first match would fail. The untagged and the
    // explodeable object must survive.
    std::vector<std::pair<Handle<GameObject>, bool>> objects; // object, should go
    for (const auto& [tag, goes] :
         {std::pair{ClearScene::kBoxTag, true}, std::pair{ClearScene::kShrapnelTag, true},
          std::pair{ClearScene::kShrapnelTag, true}, std::pair{tags::kUntagged, false},
          std::pair{names::kExplodeable, false}})
    {
        GameObject* o = GameObject::Create(tag);
        o->tag = tag;
        objects.emplace_back(o, goes);
    }
    GameObject* button = GameObject::Create("Clear");
    auto* clear = button->AddComponent<ClearScene>();

    clear->OnPointerUp(PointerEventData{});
    // The handles are read after a frame, which gives the removal time to take effect.
    Frames(1);

    for (const auto& [object, goes] : objects)
    {
        EXPECT_EQ(!object, goes);
    }
}

} // namespace
} // namespace mordane

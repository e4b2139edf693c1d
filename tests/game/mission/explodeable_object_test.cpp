/*
 * Tests a target that explodes when its hit points run out: what the blast hurts and pushes, how
 * it counts towards the mission objective, and what the four target templates contain. A typical
 * test builds its scene through the fixture's helpers, runs one frame so that the components
 * start, deals a fatal hit and steps game time past the target's delay before it looks at the
 * result. The expected damage follows one falloff, 200 x (1 - distance / 7), which the
 * parameterised cases and the chain reaction share. Objective counts live in the global Constants,
 * so a test that checks them sets them first.
 */
#include "game/mission/explodeable_object.h"

#include "content/templates/target_templates.h"
#include "game/mission/game_manager.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"
#include "game/world/boom_box.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "kits/fps/breakable_prop.h"
#include "kits/fps/camera_rig.h"
#include "kits/fps/falling_prop.h"
#include "kits/fps/impact_effects.h"
#include "kits/fps/kit_explosive.h"
#include "kits/fps/kit_mine.h"
#include "kits/fps/npc_body_part.h"
#include "kits/fps/npc_health.h"
#include "kits/fps/player_vitals.h"
#include "kits/minimap/map_marker.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace mordane
{
namespace
{

// One step at 60 frames a second, also used as the margin that carries a wait just past a delay.
constexpr float kFrame = 1.0f / 60.0f;
// Far above the 200 points that the strongest blast expected here takes, so a victim survives and
// its loss can be read as a difference.
constexpr float kLotsOfHitPoints = 1000.0f;

class TargetSceneTest : public test::SceneTest
{
  protected:
    // A fixed seed makes random draws, such as the number of shrapnel pieces, repeat from run to
    // run.
    void SetUp() override { Random::InitState(11); }

    // A target like the templates' (tag, collider, renderer, bar, marker) but plain, at `at`.
    ExplodeableObject* Target(const Vector3& at, float hitPoints = 100.0f)
    {
        GameObject* o = GameObject::Create("Target");
        o->tag = names::kExplodeable;
        o->transform().SetPosition(at);
        o->AddComponent<MeshRenderer>();
        o->AddComponent<BoxCollider>();
        GameObject* barObject = GameObject::Create("Bar", &o->transform());
        auto* bar = barObject->AddComponent<Image>();
        // The points and the bar are set before the caller runs its first frame. The reset test
        // later expects the points given here to come back.
        auto* target = o->AddComponent<ExplodeableObject>();
        target->hitPoints = hitPoints;
        target->healthBar = bar;
        o->AddComponent<MapMarker>(MarkerKind::Target);
        return target;
    }
    // Has a collider but nothing that takes damage, so each test adds the receiver it wants to
    // examine. Left bare, it serves as a wall.
    static GameObject* Victim(const std::string& name, const Vector3& at, int layer = layers::kDefault)
    {
        GameObject* o = GameObject::Create(name);
        o->layer = layer;
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>();
        return o;
    }
    static Rigidbody* Body(GameObject& o)
    {
        auto* body = o.AddComponent<Rigidbody>();
        // Without gravity the only velocity a body can gain is the blast's push, so an untouched
        // body can be checked for a speed of zero.
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        return body;
    }
    // Tells whether the blast has happened. isDetonated() cannot serve for that, because it is
    // already true from the fatal hit on, while the delay is still running.
    static bool Visible(const ExplodeableObject& t) { return t.GetComponent<MeshRenderer>()->enabled(); }

    int LinesAt(LogLevel level, const std::string& text) const { return Logged(level, text); }
    // Blows `t` up: the fatal hit, then its delay and a frame.
    void Detonate(ExplodeableObject& t)
    {
        // Reads the points left at this moment, so the hit is exactly fatal even for a damaged
        // target: with 1 of 40 points left it deals 1.
        t.ApplyDamage(t.hitPoints);
        // The two extra frames make sure that the step on which the delay runs out has been
        // played.
        Advance(t.damageDelay + 2.0f * kFrame);
    }
    void Advance(float seconds) { Seconds(seconds); }
};

// ---- The blast: which colliders it reaches, how hard, and which it pushes
// --------------------------------------

struct BlastCase
{
    // Also becomes the test's name, once the generator below has replaced its spaces.
    const char* what;
    float distance; // victim's centre from the target, along +X
    bool wall;      // a plain box halfway between
    float damage;   // expected; 0 = untouched
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BlastCase. It makes a failure print the case's text instead of its raw bytes.
void PrintTo(const BlastCase& c, std::ostream* os)
{
    *os << c.what;
}

class BlastRules : public TargetSceneTest, public ::testing::WithParamInterface<BlastCase>
{
};

// Sets a single victim at the case's distance and checks damage and push together: a victim that
// loses points must also move and be remembered as the last pushed body, and one that loses none
// must stay still.
TEST_P(BlastRules, DamageAndPushOnlyForVisibleVictimsThatTakeAtLeastOne)
{
    const BlastCase& c = GetParam();
    ExplodeableObject* target = Target(vec3::zero);
    GameObject* victim = Victim("Victim", {c.distance, 0.0f, 0.0f});
    auto* prop = victim->AddComponent<BreakableProp>();
    prop->hitPoints = kLotsOfHitPoints;
    Rigidbody* body = Body(*victim);
    if (c.wall)
    {
        // Thin along X and stretched in Y and Z, so it stands across the straight line from target
        // to victim. At 4 m the victim would otherwise lose about 86 points.
        Victim("Wall", {c.distance * 0.5f, 0.0f, 0.0f})->transform().SetLocalScale({0.2f, 4.0f, 4.0f});
    }
    Frames(1);

    Detonate(*target);

    // The loss is a difference of floats near 1000, hence a tolerance rather than an exact
    // comparison.
    EXPECT_NEAR(kLotsOfHitPoints - prop->hitPoints, c.damage, 1e-3f);
    if (c.damage > 0.0f)
    {
        // Only the direction and a minimum speed are checked, which leaves the strength of the
        // push free to change.
        EXPECT_GT(body->velocity().x, 0.1f) << "pushed away from the target";
        EXPECT_EQ(target->lastPushedBody(), body);
    }
    else
    {
        EXPECT_FLOAT_EQ(glm::length(body->velocity()), 0.0f);
        EXPECT_EQ(target->lastPushedBody(), nullptr);
    }
}

// Worked values: 3.5 m gives 200 x (1 - 3.5/7) = 100, and 6.9 m gives about 2.86. At 6.98 m the
// result is about 0.57, which is under one point and so is dropped together with its push. At 7 m
// it is 0.
INSTANTIATE_TEST_SUITE_P(Targets, BlastRules,
                         ::testing::Values(BlastCase{"half the radius takes half", 3.5f, false, 100.0f},
                                           BlastCase{"just above one point", 6.9f, false,
                                                     200.0f * (1.0f - 6.9f / 7.0f)},
                                           BlastCase{"below one point", 6.98f, false, 0.0f},
                                           BlastCase{"exactly at the radius", 7.0f, false, 0.0f},
                                           BlastCase{"behind a wall", 4.0f, true, 0.0f}),
                         [](const ::testing::TestParamInfo<BlastCase>& info)
                         {
                             std::string name = info.param.what;
                             for (char& ch : name)
                             {
                                 // GoogleTest accepts only letters, digits and underscores in
                                 // these names. The cast is needed because isalnum is undefined
                                 // for a negative char.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

// The blast goes by collider and not by object. Both boxes keep the same centre at 3.5 m, so each
// brings 100 points and the prop loses 200.
TEST_F(TargetSceneTest, AnObjectWithTwoCollidersIsHitOncePerCollider)
{
    ExplodeableObject* target = Target(vec3::zero);
    GameObject* victim = Victim("Victim", {3.5f, 0.0f, 0.0f});
    victim->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* prop = victim->AddComponent<BreakableProp>();
    prop->hitPoints = kLotsOfHitPoints;
    Frames(1);

    Detonate(*target);

    EXPECT_NEAR(kLotsOfHitPoints - prop->hitPoints, 200.0f, 1e-3f);
}

// The skip covers colliders on the target's own object only. The prop on that object keeps all its
// points, while the one on the child 2 m away must lose some; the exact loss is not checked.
TEST_F(TargetSceneTest, OwnCollidersAreSkippedButChildCollidersAreNot)
{
    ExplodeableObject* target = Target(vec3::zero);
    GameObject* child = GameObject::Create("Child", &target->transform());
    child->transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    child->AddComponent<BoxCollider>();
    auto* childProp = child->AddComponent<BreakableProp>();
    childProp->hitPoints = kLotsOfHitPoints;
    auto* ownProp = target->gameObject().AddComponent<BreakableProp>();
    ownProp->hitPoints = kLotsOfHitPoints;
    Frames(1);

    Detonate(*target);

    EXPECT_FLOAT_EQ(ownProp->hitPoints, kLotsOfHitPoints);
    EXPECT_LT(childProp->hitPoints, kLotsOfHitPoints);
}

// ---- Damage by layer
// ----------------------------------------------------------------------------------------------

enum Receiver : unsigned
{
    // Each receiver has its own bit, so a case can test with a mask whether it is the damaged one,
    // and Receiver{} with no bit set means that none is.
    kBreakable = 1u << 0,
    kFalling = 1u << 1,
    kTarget = 1u << 2,
    kExplosive = 1u << 3,
    kMine = 1u << 4,
    kVitals = 1u << 5,
    kNpcHealth = 1u << 6,
    kBodyPart = 1u << 7,
};

struct LayerCase
{
    const char* what;
    int layer;
    // The order matters in the pairs on the default layer: the receiver expected to win is added
    // last, so taking the first component added would fail.
    std::vector<Receiver> carries; // added in this order
    Receiver damaged;              // the one that takes the blast (0: none)
    // Kept apart from `damaged` because NPC health can take one blast twice, once directly and
    // once through a body part.
    int npcHits;                   // how many times the NPC's health takes it
};

void PrintTo(const LayerCase& c, std::ostream* os)
{
    *os << c.what;
}

class DamageByLayer : public TargetSceneTest, public ::testing::WithParamInterface<LayerCase>
{
};

// Builds one victim with the receivers of the case, sets off a target at half the radius, then
// checks each receiver present. Those that should be passed over must come out unchanged, so
// damage given to two receivers fails as well.
TEST_P(DamageByLayer, OnlyTheRightReceiverTakesTheBlast)
{
    const LayerCase& c = GetParam();
    ExplodeableObject* target = Target(vec3::zero);
    GameObject* victim = Victim("Victim", {3.5f, 0.0f, 0.0f}, c.layer);
    // A pointer that stays null marks a receiver the case does not carry, and its check below is
    // skipped.
    BreakableProp* breakable = nullptr;
    FallingProp* falling = nullptr;
    ExplodeableObject* other = nullptr;
    KitExplosive* explosive = nullptr;
    KitMine* mine = nullptr;
    PlayerVitals* vitals = nullptr;
    NpcHealth* npc = nullptr;
    for (Receiver r : c.carries)
    {
        switch (r)
        {
        case kBreakable:
            breakable = victim->AddComponent<BreakableProp>();
            breakable->hitPoints = kLotsOfHitPoints;
            break;
        case kFalling:
            falling = victim->AddComponent<FallingProp>();
            falling->hitPoints = kLotsOfHitPoints;
            break;
        case kTarget:
            other = victim->AddComponent<ExplodeableObject>();
            other->hitPoints = kLotsOfHitPoints;
            break;
        case kExplosive:
            explosive = victim->AddComponent<KitExplosive>();
            explosive->hitPoints = kLotsOfHitPoints;
            break;
        case kMine:
            // The mine is judged by whether it was triggered, not by points.
            mine = victim->AddComponent<KitMine>();
            break;
        case kVitals:
            vitals = victim->AddComponent<PlayerVitals>();
            // Raises the maximum as well, so the current points do not exceed it.
            vitals->hitPoints = vitals->maximumHitPoints = kLotsOfHitPoints;
            break;
        case kNpcHealth:
            npc = victim->AddComponent<NpcHealth>();
            npc->hitPoints = kLotsOfHitPoints;
            break;
        case kBodyPart:
            // No pointer is kept, because a hit on the body part is read from the NPC's health.
            victim->AddComponent<NpcBodyPart>();
            break;
        }
    }
    Frames(1);

    Detonate(*target);

    const float hit = 100.0f; // at half the radius
    auto expectTaken = [&](Receiver r, float left)
    {
        // Exactly 900 is left for the damaged receiver and exactly 1000 for the others.
        EXPECT_FLOAT_EQ(left, (c.damaged & r) != 0 ? kLotsOfHitPoints - hit : kLotsOfHitPoints)
            << "receiver " << r;
    };
    if (breakable != nullptr)
    {
        expectTaken(kBreakable, breakable->hitPoints);
    }
    if (falling != nullptr)
    {
        expectTaken(kFalling, falling->hitPoints);
    }
    if (other != nullptr)
    {
        expectTaken(kTarget, other->hitPoints);
    }
    if (explosive != nullptr)
    {
        expectTaken(kExplosive, explosive->hitPoints);
    }
    if (vitals != nullptr)
    {
        expectTaken(kVitals, vitals->hitPoints);
    }
    if (mine != nullptr)
    {
        EXPECT_EQ(mine->triggered(), (c.damaged & kMine) != 0);
    }
    if (npc != nullptr)
    {
        // No hit leaves 1000, one leaves 900, and two, with a body part beside the health, leave
        // 800.
        EXPECT_FLOAT_EQ(npc->hitPoints, kLotsOfHitPoints - hit * static_cast<float>(c.npcHits));
    }
}

// On the default layer one receiver takes the blast: the pairs put falling before target, target
// before explosive and explosive before mine, with breakable also before explosive. Vitals count
// on the player layer only, where they win over a breakable. On the NPC damage layer health and
// body part both pass the hit on, and on layer 5 nothing is hurt.
INSTANTIATE_TEST_SUITE_P(
    Targets, DamageByLayer,
    ::testing::Values(
        LayerCase{"BreakableBeforeExplosive", layers::kDefault, {kExplosive, kBreakable}, kBreakable, 0},
        LayerCase{"FallingBeforeTarget", layers::kDefault, {kTarget, kFalling}, kFalling, 0},
        LayerCase{"TargetBeforeExplosive", layers::kDefault, {kExplosive, kTarget}, kTarget, 0},
        LayerCase{"ExplosiveBeforeMine", layers::kDefault, {kMine, kExplosive}, kExplosive, 0},
        LayerCase{"MineAlone", layers::kDefault, {kMine}, kMine, 0},
        LayerCase{"PlayerOnlyOnItsLayer", layers::kDefault, {kVitals}, Receiver{}, 0},
        LayerCase{"Player", layers::kPlayer, {kVitals, kBreakable}, kVitals, 0},
        LayerCase{"NpcHealthAlone", layers::kNpcDamage, {kNpcHealth}, Receiver{}, 1},
        LayerCase{"NpcHealthAndBodyPartBoth", layers::kNpcDamage, {kNpcHealth, kBodyPart}, Receiver{}, 2},
        LayerCase{"OtherLayerNothing", 5, {kBreakable, kNpcHealth, kVitals}, Receiver{}, 0}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.what); });

// ---- Taking damage and blowing up
// ---------------------------------------------------------------------------------

TEST_F(TargetSceneTest, AHitOfExactlyTheRemainingPointsDetonatesAndTheBarShowsTheFraction)
{
    // Starting from 80 shows that the bar is a fraction of the starting points: after a hit of 20
    // it stands at 60 / 80 = 0.75.
    ExplodeableObject* target = Target(vec3::zero, 80.0f);
    Frames(1);
    Image* bar = target->healthBar.Get();

    target->ApplyDamage(20.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);
    EXPECT_FALSE(target->isDetonated());
    EXPECT_EQ(LinesAt(LogLevel::Info, "explodable object apply damage function"), 1);

    // Brings the points to exactly zero, the edge at which detonation must already happen. No time
    // passes, so this checks the state before the blast itself.
    target->ApplyDamage(60.0f);
    EXPECT_FLOAT_EQ(target->hitPoints, 0.0f);
    EXPECT_TRUE(target->isDetonated());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(TargetSceneTest, HitsAfterDetonationLowerPointsButNeverBlowOrCountTwice)
{
    Constants::Get().targetsToDestroy = 3;
    ExplodeableObject* target = Target(vec3::zero, 50.0f);
    Frames(1);

    target->ApplyDamage(50.0f);
    // Arrives while the blast is still waiting; the next hit comes after it. The points go 50, 0,
    // -30, -60, yet the objective drops only from 3 to 2.
    target->ApplyDamage(30.0f);
    Advance(1.0f);
    target->ApplyDamage(30.0f);
    Advance(1.0f);

    EXPECT_FLOAT_EQ(target->hitPoints, -60.0f);
    EXPECT_EQ(Constants::Get().targetsToDestroy, 2);
    EXPECT_EQ(LinesAt(LogLevel::Error, "Targets  2"), 1);
    // No timed routine is left over that could set off a second blast later.
    EXPECT_EQ(target->RunningCoroutines(), 0);
}

TEST_F(TargetSceneTest, TheBlastWaitsItsDelayInGameTimeAndHoldsWhilePaused)
{
    Constants::Get().targetsToDestroy = 1;
    ExplodeableObject* target = Target(vec3::zero);
    target->damageDelay = 0.5f;
    Frames(1);

    target->ApplyDamage(100.0f);
    // Still 0.1 s short of the delay, so the target must be standing.
    Advance(0.4f);
    EXPECT_TRUE(Visible(*target));

    // With the time scale at zero, three further seconds must not bring the blast closer.
    Time::timeScale = 0.0f;
    Advance(3.0f);
    EXPECT_TRUE(Visible(*target));
    EXPECT_EQ(Constants::Get().targetsToDestroy, 1);

    // Time has to run again before the next wait. The delay then has 0.4 + 0.15 = 0.55 s behind
    // it, just past 0.5.
    Time::timeScale = 1.0f;
    Advance(0.15f);
    EXPECT_FALSE(Visible(*target));
    EXPECT_EQ(Constants::Get().targetsToDestroy, 0);
    EXPECT_TRUE(target->GetComponent<MapMarker>()->isRemoved());
    EXPECT_FALSE(target->GetComponent<MapMarker>()->isFading()) << "a target's marker goes at once";
}

TEST_F(TargetSceneTest, ABlastSetsOffTheNeighbourAfterItsOwnDelay)
{
    Constants::Get().targetsToDestroy = 2;
    ExplodeableObject* first = Target(vec3::zero, 10.0f);
    // 3 m away it takes 200 x (1 - 3/7) = 114: enough.
    ExplodeableObject* second = Target({3.0f, 0.0f, 0.0f}, 100.0f);
    Frames(1);

    first->ApplyDamage(10.0f);
    // Long enough for the first blast but not for the second, because the neighbour's delay begins
    // only when that blast hits it.
    Advance(first->damageDelay + kFrame);
    EXPECT_FALSE(Visible(*first));
    EXPECT_TRUE(second->isDetonated());
    EXPECT_TRUE(Visible(*second)) << "the neighbour waits its own delay";
    EXPECT_EQ(Constants::Get().targetsToDestroy, 1);

    Advance(second->damageDelay + kFrame);
    EXPECT_FALSE(Visible(*second));
    EXPECT_EQ(Constants::Get().targetsToDestroy, 0);
    EXPECT_TRUE(Constants::Get().allTargetsDestroyed);
    // The first target stood at 0 after its fatal hit, and the blast from 3 m away takes roughly
    // another 114.
    EXPECT_LT(first->hitPoints, 0.0f) << "the second blast reached the first again";
    EXPECT_EQ(LinesAt(LogLevel::Error, "OBjective Targets Complete"), 1);
}

// Blows up three targets where only two are needed, to show that the second completes the
// objective and the third changes nothing. They stand 20 m apart, well outside the 7 m radius, so
// none sets off another.
TEST_F(TargetSceneTest, TheLastCountedTargetCompletesTheObjectiveAndAsksForTheWinTest)
{
    GameObject* managerObject = GameObject::Create("GameManager");
    managerObject->tag = names::kGameManager;
    auto* manager = managerObject->AddComponent<GameManager>();
    std::vector<ExplodeableObject*> targets = {Target({0.0f, 0.0f, 0.0f}), Target({0.0f, 0.0f, 20.0f}),
                                               Target({0.0f, 0.0f, 40.0f})};
    Frames(1); // the controller's start counts the three; the level here has two to destroy
    // Must follow the frame above, or the controller's own count of three would replace it.
    Constants::Get().targetsToDestroy = 2;
    // With the other objectives already met, the targets alone decide whether the manager starts
    // the clear.
    Constants::Get().allEnemiesDead = Constants::Get().allHostagesSaved =
        Constants::Get().allPickupsCollected = true;
    Constants::Get().allTargetsDestroyed = false;

    struct Step
    {
        const char* countLine; // nullptr: nothing counted
        bool complete;
    };
    // The count goes from 2 to 1, then to 0, and the third target finds nothing left to count.
    const Step steps[] = {{"Targets  1", false}, {"Targets  0", true}, {nullptr, true}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        // Empties the log, so the checks below see only the lines of this step.
        logged.clear();
        Detonate(*targets[i]);
        if (steps[i].countLine != nullptr)
        {
            EXPECT_EQ(LinesAt(LogLevel::Error, steps[i].countLine), 1);
        }
        else
        {
            for (const auto& [level, text] : logged)
            {
                // Searching at position 0 makes this a prefix test, so only a line that starts
                // with the word counts as a count line.
                EXPECT_EQ(text.rfind("Targets", 0), std::string::npos) << text;
            }
        }
        EXPECT_EQ(LinesAt(LogLevel::Error, "OBjective Targets Complete"), i == 1 ? 1 : 0);
        EXPECT_EQ(Constants::Get().allTargetsDestroyed, steps[i].complete);
        EXPECT_EQ(manager->clearStarted(), steps[i].complete);
    }
    // The extra target must not take the count below zero.
    EXPECT_EQ(Constants::Get().targetsToDestroy, 0);
}

TEST_F(TargetSceneTest, ResetMakesAnExplodedTargetWholeAndCountableAgain)
{
    // Two are needed because the same target is counted twice, once before the reset and once
    // after.
    Constants::Get().targetsToDestroy = 2;
    ExplodeableObject* target = Target(vec3::zero, 40.0f);
    Frames(1);
    Detonate(*target);
    ASSERT_FALSE(Visible(*target));

    target->ResetExplosiveObject();
    EXPECT_TRUE(Visible(*target));
    EXPECT_FALSE(target->isDetonated());
    EXPECT_FLOAT_EQ(target->hitPoints, 40.0f);
    EXPECT_FLOAT_EQ(target->healthBar->fillAmount(), 0.0f) << "the bar is not refilled";

    // Leaves 1 of the 40 restored points, so nothing may blow up however long the wait. The fatal
    // hit that follows deals just that last point.
    target->ApplyDamage(39.0f);
    Advance(1.0f);
    EXPECT_TRUE(Visible(*target));
    Detonate(*target);
    EXPECT_FALSE(Visible(*target));
    EXPECT_EQ(Constants::Get().targetsToDestroy, 0);
}

// ---- Finding the player's effect spawner
// --------------------------------------------------------------------------

class EffectLookupTest : public TargetSceneTest
{
  protected:
    // Main camera -> rig -> player -> vitals -> spawner, as the player template wires them.
    ImpactEffects* Player()
    {
        GameObject* player = GameObject::Create("Player");
        auto* fx = player->AddComponent<ImpactEffects>();
        player->AddComponent<PlayerVitals>()->effectsComponent = fx;
        GameObject* cam = GameObject::Create("Main Camera");
        // Marks this camera as the main one, where the chain to the spawner begins.
        cam->tag = tags::kMainCamera;
        cam->AddComponent<Camera>();
        cam->AddComponent<CameraRig>()->playerObj = player;
        return fx;
    }
};

// Looks on both sides of the one-second mark: nothing at 0.9 s, the spawner at 1.1 s.
TEST_F(EffectLookupTest, TheSpawnerIsFoundOneSecondAfterStart)
{
    ExplodeableObject* target = Target(vec3::zero);
    ImpactEffects* fx = Player();
    Frames(1);
    Advance(0.9f);
    EXPECT_EQ(target->effects(), nullptr);
    Advance(0.2f);
    EXPECT_EQ(target->effects(), fx);
}

TEST_F(EffectLookupTest, AFatalHitInTheFirstSecondStillPlaysTheBigExplosion)
{
    ExplodeableObject* target = Target(vec3::zero);
    ImpactEffects* fx = Player();
    Frames(1);
    target->ApplyDamage(500.0f);
    // Well short of the one-second lookup, so a spawner found by now was fetched on account of the
    // hit.
    Advance(0.3f);
    EXPECT_EQ(target->effects(), fx);
    EXPECT_NE(GameObject::Find("Explosion"), nullptr) << "the spawner's stand-in burst";
}

// There is no camera or player here, so the lookup comes back with nothing. Damage and counting
// must not depend on the effects.
TEST_F(TargetSceneTest, WithNoSpawnerAnywhereTheBlastStillDamagesAndCounts)
{
    Constants::Get().targetsToDestroy = 1;
    ExplodeableObject* target = Target(vec3::zero);
    Frames(1);
    Detonate(*target);
    EXPECT_EQ(Constants::Get().targetsToDestroy, 0);
    EXPECT_EQ(GameObject::Find("Explosion"), nullptr);
}

// ---- The four target templates
// ------------------------------------------------------------------------------------

struct TemplateCase
{
    const char* path;
    // Largest distance in metres, on the ground plane, that a corner may lie from the spawn point.
    float footprint;
};

void PrintTo(const TemplateCase& c, std::ostream* os)
{
    *os << c.path;
}

class TargetTemplates : public TargetSceneTest, public ::testing::WithParamInterface<TemplateCase>
{
  protected:
    void SetUp() override
    {
        // Runs the base set-up for the seed; the templates must then be registered before a test
        // loads one by path.
        TargetSceneTest::SetUp();
        RegisterTargetTemplates();
    }
    // Farthest reach on the ground plane of the object's meshes and box colliders from `centre`.
    static float Reach(const GameObject& root, const Vector3& centre)
    {
        float reach = 0.0f;
        auto corners = [&](const Matrix4& m, const Vector3& half)
        {
            // The three low bits of i choose the signs of x, y and z: i = 5 gives +x, -y, +z. The
            // fourth component of 1 lets the matrix apply its translation, and height is left out
            // of the distance.
            for (int i = 0; i < 8; ++i)
            {
                const Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                    (i & 4) ? half.z : -half.z};
                const Vector3 w = Vector3(m * Vector4(local, 1.0f)) - centre;
                reach = std::max(reach, std::sqrt(w.x * w.x + w.z * w.z));
            }
        };
        for (const MeshRenderer* mr : root.GetComponentsInChildren<MeshRenderer>(true))
        {
            // A capsule is twice as tall as the other meshes at the same scale. Every mesh is
            // measured by its bounding box, so round shapes come out slightly large, never small.
            const float halfHeight = mr->mesh == MeshKind::Capsule ? 1.0f : 0.5f;
            corners(mr->ModelMatrix(), {0.5f, halfHeight, 0.5f});
        }
        for (const BoxCollider* box : root.GetComponentsInChildren<BoxCollider>(true))
        {
            // The box's centre is in the object's own space, so this offset has to be applied
            // before the object's matrix.
            corners(box->transform().localToWorldMatrix() * glm::translate(Matrix4(1.0f), box->center()),
                    box->size() * 0.5f);
        }
        return reach;
    }
};

TEST_P(TargetTemplates, EachTargetIsCompleteAndStaysInsideItsFootprint)
{
    const TemplateCase& c = GetParam();
    const Vector3 spawn{10.0f, 0.0f, -4.0f};
    // Placed off the origin and turned, so a part that ignored the spawn position would show as a
    // large reach. Turning about the vertical axis through the spawn point does not itself change
    // the reach.
    GameObject* root = Instantiate(Resources::Load(c.path), spawn, Euler(0.0f, 37.0f, 0.0f));
    // Stops the test here, since the lines below use the pointer.
    ASSERT_NE(root, nullptr);

    EXPECT_EQ(root->tag, names::kExplodeable);
    EXPECT_EQ(root->layer, layers::kDefault);
    EXPECT_NE(root->GetComponent<BoxCollider>(), nullptr);
    EXPECT_GE(root->GetComponents<MeshRenderer>().size(), 5u) << "looks like the thing";
    auto* target = root->GetComponent<ExplodeableObject>();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->healthBar);
    EXPECT_EQ(target->healthBarFills.size(), 2u);
    auto* marker = root->GetComponent<MapMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->kind, MarkerKind::Target);
    auto* boom = root->GetComponent<BoomBox>();
    ASSERT_NE(boom, nullptr);
    EXPECT_NE(boom->explosionParticles.explosionEffect, nullptr);
    EXPECT_NE(boom->lights.lightTemplate, nullptr);
    EXPECT_NE(boom->smokeParticles.smokeSystem, nullptr);
    EXPECT_EQ(boom->wreckage.wreckedObject.size(), 3u);
    EXPECT_EQ(boom->explosionAudio.explosionSound.size(), 3u);
    for (const Template* t : boom->shrapnel.shrapnelFragments)
    {
        EXPECT_NE(t, nullptr);
    }
    EXPECT_LE(Reach(*root, spawn), c.footprint);
}

TEST_P(TargetTemplates, ShootingATargetToPiecesLeavesWreckShrapnelAndSmoke)
{
    Constants::Get().targetsToDestroy = 1;
    GameObject* root = Instantiate(Resources::Load(GetParam().path), vec3::zero, IdentityRotation());
    auto* target = root->GetComponent<ExplodeableObject>();
    auto* boom = root->GetComponent<BoomBox>();
    // Copied now because the target and its components are destroyed soon after the blast, before
    // the test ends.
    const int shrapnelMin = boom->shrapnel.shrapnelMin;
    const int shrapnelMax = boom->shrapnel.shrapnelMax;
    Frames(1);
    // A handle turns false once its object is destroyed, which a raw pointer could not show.
    const Handle<GameObject> handle(root);
    Transform* fill = target->healthBarFills[0].Get();

    target->ApplyDamage(target->hitPoints * 0.5f);
    EXPECT_FLOAT_EQ(fill->localScale().x, 0.5f) << "the mesh bar mirrors the image";
    target->ApplyDamage(target->hitPoints);
    // One frame past the delay: the blast has run, but the 0.1 s before the target's removal has
    // not passed.
    Advance(target->damageDelay + kFrame);

    EXPECT_EQ(Constants::Get().targetsToDestroy, 0);
    EXPECT_TRUE(Constants::Get().allTargetsDestroyed);
    const int fragments = static_cast<int>(GameObject::FindGameObjectsWithTag("shrapnel").size());
    EXPECT_GE(fragments, shrapnelMin);
    // The upper bound is exclusive, so the count may equal the minimum but not the maximum.
    EXPECT_LT(fragments, shrapnelMax);
    EXPECT_NE(GameObject::Find("Target Smoke(Clone)"), nullptr);
    EXPECT_NE(GameObject::Find("Target Flash(Clone)"), nullptr);
    int wreck = 0;
    // Counts by the start of the name, which covers differently named pieces; three are expected,
    // as many as the template lists.
    Engine::Current().ForEachObject([&](GameObject& o) { wreck += o.name.rfind("Wreck ", 0) == 0 ? 1 : 0; });
    EXPECT_EQ(wreck, 3);
    Advance(0.15f);
    EXPECT_FALSE(handle) << "the target is gone 0.1 s after its blast";
}

INSTANTIATE_TEST_SUITE_P(Targets, TargetTemplates,
                         ::testing::Values(TemplateCase{kRocketTargetPath, kRocketFootprintMetres},
                                           TemplateCase{k25mmTargetPath, k25mmFootprintMetres},
                                           TemplateCase{kRadarTargetPath, kRadarFootprintMetres},
                                           TemplateCase{kTruckTargetPath, kTruckFootprintMetres}),
                         [](const ::testing::TestParamInfo<TemplateCase>& info)
                         {
                             std::string name = info.param.path;
                             // The test is named after the part of the path behind the slash, and
                             // the one name starting with a digit is replaced. Without a slash,
                             // find returns npos, adding 1 wraps to 0, and the whole path is used.
                             return name.substr(name.find('/') + 1) == "25mm"
                                        ? std::string("Gun25mm")
                                        : name.substr(name.find('/') + 1);
                         });

} // namespace
} // namespace mordane

// The small scene scripts of game/world: movers, squad wiring, trigger and renderer switches, and
// the ads test button.
#include "game/world/chopper_move.h"
#include "game/world/disable_renderer.h"
#include "game/world/edge_climb_trigger_activate.h"
#include "game/world/patrol_node.h"
#include "game/world/rotate_move.h"
#include "game/world/squad_member_setter.h"
#include "game/world/test.h"

#include "game/ads/zv_ads_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "kits/ads/ad_panel.h"
#include "kits/ai/squad_leader.h"
#include "kits/ai/squad_member.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace mordane
{
namespace
{

constexpr float kNear = 1e-4f;
constexpr float kNearDegrees = 0.2f;
constexpr float kFrame = test::TestGame::kStep;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kNear)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ScenePropsTest : public test::SceneTest
{
  protected:
    // timeScale is global, so a test that pauses the game would otherwise hand the pause to the
    // next one.
    ~ScenePropsTest() override { Time::timeScale = 1.0f; }

    static GameObject* At(const char* name, const Vector3& position)
    {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        return o;
    }
};

// ---- Rotate_Move
// --------------------------------------------------------------------------------------------------

struct SpinCase
{
    const char* what;
    Vector3 turn; // degrees per second
    Vector3 move; // units per second
    // True moves and turns along the world's axes, false along the object's own.
    bool world;
    Quaternion startRotation;
    // After `frames` frames (one second unless it says), from the origin.
    Vector3 position;
    Quaternion rotation;
    // Only the curved path needs more than kNear, and only the single-frame row another count.
    float positionTolerance = kNear;
    int frames = 60;
};

void PrintTo(const SpinCase& c, std::ostream* os)
{
    *os << c.what;
}

class RotateMoveTest : public ScenePropsTest, public ::testing::WithParamInterface<SpinCase>
{
};

TEST_P(RotateMoveTest, OneSecondOfGameTime)
{
    const SpinCase& c = GetParam();
    GameObject* o = GameObject::Create("Spinner");
    o->transform().SetRotation(c.startRotation);
    auto* spin = o->AddComponent<Rotate_Move>();
    spin->TurnX = c.turn.x;
    spin->TurnY = c.turn.y;
    spin->TurnZ = c.turn.z;
    spin->MoveX = c.move.x;
    spin->MoveY = c.move.y;
    spin->MoveZ = c.move.z;
    spin->World = c.world;
    Frames(c.frames);
    ExpectNear(o->transform().position(), c.position, c.positionTolerance);
    EXPECT_NEAR(AngleBetween(o->transform().rotation(), c.rotation), 0.0f, kNearDegrees);
}

const Quaternion kTilted = Euler(30.0f, 45.0f, 60.0f);
// Pitched a quarter turn about x, so its own up points along world forward; own and world axes
// then give clearly different results.
const Quaternion kOnItsSide = Euler(90.0f, 0.0f, 0.0f);
// The arc of a quarter circle is r * pi / 2; set to one unit this gives r = 2 / pi, about 0.64.
// From the origin the path ends at r to the side and r ahead.
constexpr float kQuarterCircleRadius = 2.0f / kPi; // a quarter turn while covering one unit

// The curved row needs its 0.02 because sixty straight steps only come near the arc: turning
// before each step puts x about 0.008 too far. In the single-frame row 5400 degrees a second make
// 90 degrees in one frame and 60 units a second make one unit, so moving first would end at
// forward instead of right. The last two rows expect the same factors in opposite order: the world
// turn multiplies from the left, the own turn from the right.
INSTANTIATE_TEST_SUITE_P(
    Spin, RotateMoveTest,
    ::testing::Values(
        SpinCase{"all zero stays still", vec3::zero, vec3::zero, false, kTilted, vec3::zero, kTilted},
        SpinCase{"world up, unturned", vec3::zero, vec3::up, true, IdentityRotation(), vec3::up,
                 IdentityRotation()},
        SpinCase{"world up, on its side", vec3::zero, vec3::up, true, kOnItsSide, vec3::up, kOnItsSide},
        SpinCase{"world up, tilted", vec3::zero, vec3::up, true, kTilted, vec3::up, kTilted},
        SpinCase{"own forward when turned", vec3::zero, vec3::forward, false, Euler(0.0f, 90.0f, 0.0f),
                 vec3::right, Euler(0.0f, 90.0f, 0.0f)},
        SpinCase{"own up when on its side", vec3::zero, vec3::up, false, kOnItsSide, kOnItsSide* vec3::up,
                 kOnItsSide},
        SpinCase{"own axes curve with the turn",
                 {0.0f, 90.0f, 0.0f},
                 vec3::forward,
                 false,
                 IdentityRotation(),
                 {kQuarterCircleRadius, 0.0f, kQuarterCircleRadius},
                 Euler(0.0f, 90.0f, 0.0f),
                 0.02f},
        // A quarter turn and a unit a frame: turned first, the step goes along the new forward.
        SpinCase{"own axes: a frame turns, then moves",
                 {0.0f, 90.0f / kFrame, 0.0f},
                 {0.0f, 0.0f, 1.0f / kFrame},
                 false,
                 IdentityRotation(),
                 vec3::right,
                 Euler(0.0f, 90.0f, 0.0f),
                 kNear,
                 1},
        SpinCase{"world axes ignore the turn",
                 {0.0f, 90.0f, 0.0f},
                 vec3::forward,
                 true,
                 IdentityRotation(),
                 vec3::forward,
                 Euler(0.0f, 90.0f, 0.0f)},
        SpinCase{"world turn is about world up",
                 {0.0f, 90.0f, 0.0f},
                 vec3::zero,
                 true,
                 kOnItsSide,
                 vec3::zero,
                 Euler(0.0f, 90.0f, 0.0f) * kOnItsSide},
        SpinCase{"own turn is about its own up",
                 {0.0f, 90.0f, 0.0f},
                 vec3::zero,
                 false,
                 kOnItsSide,
                 vec3::zero,
                 kOnItsSide* Euler(0.0f, 90.0f, 0.0f)}));

TEST_F(ScenePropsTest, RotateMoveStandsStillWhileTheGameIsPaused)
{
    GameObject* o = GameObject::Create("Fan");
    auto* spin = o->AddComponent<Rotate_Move>();
    spin->TurnY = 90.0f;
    spin->MoveY = 1.0f;
    spin->World = true;
    // Frames go on running at scale 0 but game time stands still, which is why exact equality
    // holds here.
    Time::timeScale = 0.0f;
    Seconds(2.0f);
    EXPECT_EQ(o->transform().position(), vec3::zero);
    EXPECT_EQ(o->transform().rotation(), IdentityRotation());
    // Two seconds of frames at half scale are one second of game time, so the move comes to one
    // unit.
    Time::timeScale = 0.5f;
    Seconds(2.0f);
    ExpectNear(o->transform().position(), vec3::up);
}

// ---- chopperMove
// --------------------------------------------------------------------------------------------------

TEST_F(ScenePropsTest, TheChopperFliesStraightAtItsSpeedAndParksExactlyOnTheDestination)
{
    struct Case
    {
        const char* what;
        Vector3 destination;
        float speed;
        float seconds;
        Vector3 expected;
        bool parked;
        float timeScale = 1.0f;
    };
    // Slanted: (3, 0, 4) is 5 long, so 2 units along it are (1.2, 0, 1.6). Parked: 2 units a
    // second for 8 s would be 16, past the 10 to go. In the last row a single frame is worth
    // almost 17 units with 3 to go. Both must stop on the target and not swing about it.
    const Case cases[] = {
        {"speed 0 never moves", {10.0f, 0.0f, 0.0f}, 0.0f, 5.0f, vec3::zero, false},
        {"game paused", {10.0f, 0.0f, 0.0f}, 2.0f, 2.0f, vec3::zero, false, 0.0f},
        {"on its way", {10.0f, 0.0f, 0.0f}, 2.0f, 2.0f, {4.0f, 0.0f, 0.0f}, false},
        {"on its way, slanted", {3.0f, 0.0f, 4.0f}, 1.0f, 2.0f, {1.2f, 0.0f, 1.6f}, false},
        {"parked, seconds after arriving", {10.0f, 0.0f, 0.0f}, 2.0f, 8.0f, {10.0f, 0.0f, 0.0f}, true},
        {"faster than the last step", {0.0f, 3.0f, 0.0f}, 1000.0f, 1.0f, {0.0f, 3.0f, 0.0f}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Gives the row a game of its own, so helipads and choppers do not pile up. The row must
        // be stepped through fresh, not through the fixture's Seconds.
        test::TestGame fresh;
        GameObject* destination = At("Helipad", c.destination);
        GameObject* chopper = At("Chopper", vec3::zero);
        auto* move = chopper->AddComponent<chopperMove>();
        move->MoveTowards = &destination->transform();
        move->moveSpeed = c.speed;
        // Set in every row, or the 0 of the paused one would carry over to those after it.
        Time::timeScale = c.timeScale;
        fresh.Seconds(c.seconds);
        ExpectNear(chopper->transform().position(), c.expected);
        if (c.parked)
        {
            EXPECT_EQ(chopper->transform().position(), c.destination) << "exactly on it, no jitter";
        }
    }
}

TEST_F(ScenePropsTest, TheChopperFollowsAMovingDestination)
{
    GameObject* destination = At("Helipad", {10.0f, 0.0f, 0.0f});
    GameObject* chopper = At("Chopper", vec3::zero);
    auto* move = chopper->AddComponent<chopperMove>();
    move->MoveTowards = &destination->transform();
    move->moveSpeed = 5.0f;
    Seconds(1.0f);
    ExpectNear(chopper->transform().position(), {5.0f, 0.0f, 0.0f});
    // The chopper stands at (5, 0, 0), so the new target is 10 units straight along z. One more
    // second covers half of that, and the two after it would overshoot if the step were not cut
    // short.
    destination->transform().SetPosition({5.0f, 0.0f, 10.0f});
    Seconds(1.0f);
    ExpectNear(chopper->transform().position(), {5.0f, 0.0f, 5.0f});
    Seconds(2.0f);
    EXPECT_EQ(chopper->transform().position(), Vector3(5.0f, 0.0f, 10.0f));
}

TEST_F(ScenePropsTest, AChopperWithoutADestinationStaysPut)
{
    GameObject* unset = At("Unset", {1.0f, 2.0f, 3.0f});
    unset->AddComponent<chopperMove>()->moveSpeed = 5.0f;

    GameObject* destination = At("Helipad", {10.0f, 0.0f, 0.0f});
    GameObject* orphan = At("Orphan", vec3::zero);
    auto* move = orphan->AddComponent<chopperMove>();
    move->MoveTowards = &destination->transform();
    move->moveSpeed = 5.0f;
    Seconds(1.0f);
    // After one second the orphan is at 5 of 10 units. Another two seconds would bring it to the
    // end, so staying at 5 shows that the lost target halted it.
    DestroyImmediate(destination);
    Seconds(2.0f);
    EXPECT_EQ(unset->transform().position(), Vector3(1.0f, 2.0f, 3.0f));
    ExpectNear(orphan->transform().position(), {5.0f, 0.0f, 0.0f});
}

// ---- Patrol_Node
// --------------------------------------------------------------------------------------------------

TEST_F(ScenePropsTest, APatrolNodeIsTheKitsPatrolPoint)
{
    GameObject* o = GameObject::Create("Node");
    o->AddComponent<Patrol_Node>()->waitSeconds = 3.0f;
    // Looks the node up by the kit's own type; the wait set through Patrol_Node must be read back
    // through it.
    const PatrolNode* asTheBrainReadsIt = o->GetComponent<PatrolNode>();
    ASSERT_NE(asTheBrainReadsIt, nullptr);
    EXPECT_EQ(asTheBrainReadsIt->waitSeconds, 3.0f);
}

// ---- SquadMemberSetter
// --------------------------------------------------------------------------------------------

TEST_F(ScenePropsTest, TheSetterHandsItsListToTheCaptainOnWaking)
{
    // The setter is made first, so it wakes before the captain it wires.
    engine.BeginBuild();
    auto* setter = GameObject::Create("Squad")->AddComponent<SquadMemberSetter>();
    auto* captain = GameObject::Create("Captain")->AddComponent<SquadLeader>();
    auto* a = GameObject::Create("A")->AddComponent<SquadMember>();
    auto* b = GameObject::Create("B")->AddComponent<SquadMember>();
    // These have to be filled in before EndBuild wakes the objects, since the setter passes its
    // list on at that moment.
    setter->captain = captain;
    setter->squadMembers = {a, b};
    engine.EndBuild();
    // Ends the test on a wrong count, before the indexing below could run past the list. The order
    // must match as well.
    ASSERT_EQ(captain->squadMembers.size(), 2u);
    EXPECT_EQ(captain->squadMembers[0].Get(), a);
    EXPECT_EQ(captain->squadMembers[1].Get(), b);

    // No captain: nothing to wire, nothing breaks.
    engine.BeginBuild();
    GameObject::Create("Leaderless")->AddComponent<SquadMemberSetter>()->squadMembers = {a};
    engine.EndBuild();
    Frames(1);
}

// ---- EdgeClimbTriggerActivate
// -------------------------------------------------------------------------------------

TEST_F(ScenePropsTest, EnteringTheVolumeSwitchesTheClimbTriggerOnForGood)
{
    // The volumes lie apart on the x axis: the approach spans 4 to 6 and the climb trigger 19 to
    // 21, so the visitor, which goes no further than 10, never touches the climb trigger itself.
    GameObject* climb = Box("ClimbTrigger", {20.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    auto* target = climb->GetComponent<BoxCollider>();
    target->SetIsTrigger(true);
    target->SetEnabled(false);
    GameObject* zone = Box("Approach", {5.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<EdgeClimbTriggerActivate>()->triggerToActivate = target;

    GameObject* visitor = At("Visitor", {0.0f, 1.0f, 0.0f});
    visitor->AddComponent<SphereCollider>();
    visitor->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto goTo = [&](float x)
    {
        // A jump in position, then one frame so that entering or leaving gets noticed.
        visitor->transform().SetPosition({x, 1.0f, 0.0f});
        Frames(1);
    };
    goTo(0.0f);
    EXPECT_FALSE(target->enabled()) << "nothing has entered yet";
    // The second round catches a switch that toggles: it would turn the trigger off again on the
    // next entry.
    for (int entry = 0; entry < 2; ++entry)
    {
        goTo(5.0f);
        EXPECT_TRUE(target->enabled()) << "entry " << entry;
        goTo(10.0f);
        EXPECT_TRUE(target->enabled()) << "after leaving, entry " << entry;
    }
    RaycastHit hit;
    // The ray starts at 15, between the visitor at 10 and the near face of the climb trigger at
    // 19. The target is itself a trigger, so the query has to ask for triggers explicitly.
    ASSERT_TRUE(Physics::Raycast({15.0f, 1.0f, 0.0f}, vec3::right, hit, Physics::kInfinity, kAllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, target) << "the climb trigger is in the world";
}

// ---- DisableRenderer
// ----------------------------------------------------------------------------------------------

TEST_F(ScenePropsTest, DisableRendererHidesTheObjectButKeepsItSolid)
{
    GameObject* wall = Box("InvisibleWall", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 1.0f});
    auto* renderer = wall->AddComponent<MeshRenderer>();
    wall->AddComponent<DisableRenderer>();
    Frames(1);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(wall->activeInHierarchy());
    EXPECT_TRUE(wall->GetComponent<BoxCollider>()->enabled());
    RaycastHit hit;
    // The wall's near face is at z = 4.5, straight ahead of the origin; hiding must not take it
    // out of the physics world.
    ASSERT_TRUE(Physics::Raycast(vec3::zero, vec3::forward, hit));
    EXPECT_EQ(&hit.collider->gameObject(), wall);
}

// ---- test
// ---------------------------------------------------------------------------------------------------------

TEST_F(ScenePropsTest, TheVireoButtonMakesTheAdsControllerAndShowsAnAdOnceOneIsLoaded)
{
    // Needs world:: because plain test is the namespace mordane::test here.
    auto* button = GameObject::Create("Vireo")->AddComponent<world::test>();
    // Rules out a controller from elsewhere, so the one found after the press was made by it.
    ASSERT_EQ(FindObjectOfType<zv_AdsController>(), nullptr);
    button->Vireo();
    EXPECT_NE(FindObjectOfType<zv_AdsController>(), nullptr);
    Frames(1);
    EXPECT_EQ(AdPanel::Shown(), nullptr) << "nothing has loaded yet";
    // Gives an ad time to load; the second press then finds one to show.
    Seconds(2.0f);
    button->Vireo();
    Frames(1); // the network answers on the frame loop
    EXPECT_NE(AdPanel::Shown(), nullptr);
}

} // namespace
} // namespace mordane

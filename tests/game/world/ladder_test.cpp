// Ladders: the line a ladder hands the player at his height, who it hands it to, and a climb up
// a real one with the player's own keys.
#include "game/world/ladder_fps.h"

#include "tests/game/world/trainee.h"

#include "engine/physics/box_collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace mordane::test
{
namespace
{

namespace in = input_names;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A ladder object at `foot`, turned by `yaw` so its forward points out toward the climber, with
// its line from `bottom` to `top` (world points) and a volume round that line `length` tall.
LadderFps* Ladder(const Vector3& foot, float yaw, const Vector3& bottom, const Vector3& top)
{
    GameObject* o = GameObject::Create("Ladder");
    o->transform().SetPositionAndRotation(foot, Euler(0.0f, yaw, 0.0f));
    GameObject* b = GameObject::Create("Ladder Bottom", &o->transform());
    b->transform().SetPosition(bottom);
    GameObject* t = GameObject::Create("Ladder Top", &o->transform());
    t->transform().SetPosition(top);
    const float height = std::max(top.y - bottom.y, 0.5f) + 0.6f;
    auto* volume = o->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetCenter(o->transform().InverseTransformPoint((bottom + top) * 0.5f) +
                      Vector3(0.0f, 0.3f, 0.0f));
    volume->SetSize({0.8f, height, 0.7f});
    auto* ladder = o->AddComponent<LadderFps>();
    ladder->ladderBottom = &b->transform();
    ladder->ladderTop = &t->transform();
    return ladder;
}

struct LineCase
{
    const char* what;
    Vector3 bottom;
    Vector3 top;
    float feetY;
    Vector3 wanted;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.what;
}

class LadderLineTest : public TraineeTest, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(LadderLineTest, ThePlayerInsideIsHandedTheLineAtHisHeight)
{
    const LineCase& c = GetParam();
    LadderFps* ladder = Ladder(c.bottom, 180.0f, c.bottom, c.top);
    Trainee t = Spawn(vec3::zero);
    Frame();
    // Out of the way, at that height: the volume's callback is called by hand.
    t.root->transform().SetPosition({9.0f, c.feetY, 9.0f});
    ladder->OnTriggerStay(*t.cc);
    EXPECT_TRUE(ladder->test);
    EXPECT_TRUE(t.pc->climbladder);
    ExpectNear(t.pc->ladderposition, c.wanted);
    if (c.top.y != c.bottom.y)
    {
        ExpectNear(t.pc->climbdirection, Normalized(c.top - c.bottom));
    }
    // Turned 180, the ladder faces -Z: the climber faces +Z, into it.
    ExpectNear(t.pc->ladderforward, vec3::forward);
    EXPECT_FALSE(std::isnan(t.pc->ladderposition.x));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LadderLineTest,
    ::testing::Values(
        LineCase{"top straight above the bottom pulls to the bottom's x and z",
                 {2.0f, 0.0f, 3.0f},
                 {2.0f, 6.0f, 3.0f},
                 2.5f,
                 {2.0f, 2.5f, 3.0f}},
        LineCase{"a leaning ladder, part way up",
                 {0.0f, 0.0f, 0.0f},
                 {0.0f, 4.0f, 2.0f},
                 1.0f,
                 {0.0f, 1.0f, 0.5f}},
        LineCase{"leaning on the diagonal", {0.0f, 1.0f, 0.0f}, {2.0f, 5.0f, 2.0f}, 3.0f, {1.0f, 3.0f, 1.0f}},
        LineCase{"above its top the line carries on",
                 {0.0f, 0.0f, 0.0f},
                 {0.0f, 4.0f, 2.0f},
                 6.0f,
                 {0.0f, 6.0f, 3.0f}},
        // Nothing to climb along: every height is the bottom's, and nothing divides by its rise.
        LineCase{"lying flat", {1.0f, 2.0f, 1.0f}, {5.0f, 2.0f, 1.0f}, 2.0f, {1.0f, 2.0f, 1.0f}}));

TEST_F(TraineeTest, OnlyThePlayerIsHandedTheLadderAndLeavingLetsGo)
{
    LadderFps* ladder = Ladder(vec3::zero, 180.0f, vec3::zero, {0.0f, 4.0f, 0.0f});
    Trainee t = Spawn({0.0f, 1.0f, 0.0f});
    GameObject* crate = Box("Crate", {0.0f, 1.0f, 0.0f}, vec3::one);
    Frame();
    ladder->OnTriggerStay(*t.cc);
    ASSERT_TRUE(t.pc->climbladder);

    ladder->OnTriggerStay(*crate->GetComponent<Collider>());
    EXPECT_FALSE(ladder->test) << "a crate is not a climber";
    EXPECT_TRUE(t.pc->climbladder) << "and the player is left as he was";

    ladder->OnTriggerExit(*crate->GetComponent<Collider>());
    EXPECT_TRUE(t.pc->climbladder);
    ladder->OnTriggerExit(*t.cc);
    EXPECT_FALSE(t.pc->climbladder);
    EXPECT_FALSE(ladder->test);
}

// Up a ladder on a wall with the player's keys: a jump onto it, "Vertical" up the rungs while the
// arms are put away and the body turns to the ladder, then forward onto the top.
TEST_F(TraineeTest, ClimbsAStraightLadderOntoTheTopWithTheKeys)
{
    Floor();
    constexpr float kTop = 4.0f;
    Box("Tower", {0.0f, kTop * 0.5f, 4.0f}, {4.0f, kTop, 4.0f}); // its face at z = 2
    Ladder({0.0f, 0.0f, 2.0f}, 180.0f, {0.0f, 0.0f, 1.4f}, {0.0f, kTop, 1.4f});
    // Off the line to one side, looking along the wall.
    Trainee t = Spawn({0.3f, 0.0f, 1.4f});
    t.look->SetLook(90.0f, 0.0f);
    Seconds(1.5f); // past the first moments' jump lock-out
    ASSERT_TRUE(t.pc->climbladder) << "standing in the ladder's volume";
    ASSERT_FALSE(t.pc->isClimbing()) << "on the ground he still walks";

    Press(in::kJump);
    Push(in::kVertical, 1.0f);
    ASSERT_TRUE(Until([&] { return t.feet().y > 1.5f; }, 2.0f));
    EXPECT_TRUE(t.pc->isClimbing());
    EXPECT_TRUE(t.arms->hideweapons);
    EXPECT_TRUE(t.look->climbing);
    EXPECT_NEAR(DeltaAngle(t.look->yaw(), 0.0f), 0.0f, 1.0f) << "turned to face the ladder";
    EXPECT_NEAR(t.feet().x, 0.0f, 0.06f) << "pulled onto the line";
    EXPECT_NEAR(t.feet().z, 1.4f, 0.06f);

    ASSERT_TRUE(Until([&] { return t.cc->isGrounded() && t.feet().z > 2.4f; }, 5.0f)) << "over the top";
    EXPECT_NEAR(t.feet().y, kTop, 0.1f);
    Push(in::kVertical, 0.0f);
    Frames(2);
    EXPECT_FALSE(t.pc->isClimbing());
    EXPECT_FALSE(t.arms->hideweapons);
    EXPECT_FALSE(t.look->climbing);
    EXPECT_EQ(t.pc->hitpointsLeft(), 1000.0f);
}

} // namespace
} // namespace mordane::test

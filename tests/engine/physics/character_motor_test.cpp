// The walking capsule against small hand-built levels. The walker below drives it the way the
// game's controllers do: gravity while airborne, a small push down while grounded.
#include "engine/physics/character_motor.h"

#include <gtest/gtest.h>

namespace mordane::test
{
namespace
{

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGravity = 20.0f;
// The gap the motor keeps between its capsule and what it touches. Resting heights and wall
// distances below are worked out from it.
constexpr float kSkin = 0.08f;

// Holds a physics world, one motor and the state of the walk that drives it. A test places its
// boxes, spawns the motor and lets it settle before measuring.
class MotorTest : public ::testing::Test
{
  protected:
    // Takes two opposite corners and turns them into the centre and half extents the collider
    // needs. The floor's corners give a centre of y = -0.5 and a half height of 0.5. A rotation
    // turns the box about that centre, so the corners describe it before turning.
    ColliderId Box(const Vector3& min, const Vector3& max, const Quaternion& rotation = IdentityRotation())
    {
        ColliderDesc d;
        d.shape = ShapeDesc::Box((max - min) * 0.5f);
        d.position = (min + max) * 0.5f;
        d.rotation = rotation;
        return world.CreateCollider(d);
    }
    // A floor whose top is y = 0.
    void Floor() { Box({-50, -1, -50}, {50, 0, 50}); }

    // The centre sits at half the height, so the motor's position is the bottom of its capsule and
    // can be compared with floor heights directly.
    CharacterMotor& Spawn(const Vector3& foot, float stepOffset = 0.3f)
    {
        CharacterMotorSettings s;
        s.height = 2.0f;
        s.radius = 0.5f;
        s.center = {0, 1, 0};
        s.stepOffset = stepOffset;
        s.skinWidth = kSkin;
        motor = std::make_unique<CharacterMotor>(world, s, foot);
        return *motor;
    }

    // Walks with a horizontal velocity for `seconds`; returns every flag seen.
    CollisionFlags Walk(const Vector3& velocity, float seconds)
    {
        CollisionFlags seen = CollisionFlags::None;
        // Rounds to the nearest frame, so 0.5 s is 30 frames and passing kFrame gives exactly one;
        // plain truncation could lose a frame to float error.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
        {
            // The fall speed is kept in the fixture, so a walk made one frame at a time falls just
            // like a single long one. On the ground it is reset to a slight push down, otherwise
            // speed would build up while standing and be released at the first ledge.
            fall = motor->isGrounded() ? -1.0f : fall - kGravity * kFrame;
            const Vector3 v(velocity.x, fall, velocity.z);
            seen |= motor->Move(v * kFrame, kFrame);
            // Sampled after every move, so a dip below the floor in the middle of a walk is caught
            // even if the end position is fine.
            lowest = std::min(lowest, motor->position().y);
        }
        return seen;
    }
    // Half a second of standing still lets the capsule drop onto the ground from the low heights
    // used here; from 1 m the fall takes about a third of a second.
    void Settle() { Walk(vec3::zero, 0.5f); }

    // Declared before the motor, which is built on it: members are destroyed in reverse order, so
    // the motor goes first.
    PhysicsWorld world;
    std::unique_ptr<CharacterMotor> motor;
    float fall = 0.0f;
    // Starts far above any level so that the first sample replaces it.
    float lowest = 1e9f;
};

TEST_F(MotorTest, StandsOnTheFloorGroundedOneSkinAbove)
{
    Floor();
    Spawn({0, 1, 0});
    Settle();
    EXPECT_TRUE(motor->isGrounded());
    EXPECT_NEAR(motor->position().y, kSkin, 0.01f);
    EXPECT_TRUE(HasFlag(motor->collisionFlags(), CollisionFlags::Below));
    const float y = motor->position().y;
    Walk(vec3::zero, 1.0f);
    // Compared almost exactly, not within a centimetre, because a tiny drift per move would add
    // up.
    EXPECT_FLOAT_EQ(motor->position().y, y) << "standing still does not creep";
}

TEST_F(MotorTest, VelocityIsTheDistanceReallyTravelled)
{
    Floor();
    Box({2, 0, -5}, {3, 3, 5}); // a wall 1.5 m ahead of the capsule's front
    Spawn({0, 0.1f, 0});
    Settle();
    motor->Move({0.3f, 0, 0}, 0.1f);
    // 0.3 m in a move of 0.1 s is 3 m/s. Against the wall the same measure gives 0 although 6 m/s
    // is asked for, so it reports motion made, not motion requested.
    EXPECT_NEAR(motor->velocity().x, 3.0f, 1e-3f);
    Walk({6, 0, 0}, 1.0f);
    EXPECT_NEAR(motor->velocity().x, 0.0f, 1e-3f) << "pressed against the wall";
    // The wall's face less the radius and the skin: 2 - 0.5 - 0.08 = 1.42.
    EXPECT_NEAR(motor->position().x, 2.0f - 0.5f - kSkin, 0.01f);
}

TEST_F(MotorTest, SlidesAlongAWall)
{
    Floor();
    Box({1, 0, -50}, {2, 3, 50});
    Spawn({0, 0.1f, 0});
    Settle();
    const CollisionFlags flags = Walk({4, 0, 4}, 1.0f);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_LE(motor->position().x, 1.0f - 0.5f - kSkin + 1e-3f);
    // Unhindered, 4 m/s for 1 s would cover 4 m along Z, so at most 0.2 m may be lost to the wall.
    EXPECT_GT(motor->position().z, 3.8f) << "keeps most of the motion along the wall";
    EXPECT_TRUE(motor->isGrounded());
}

TEST_F(MotorTest, StopsInACornerWithoutJitter)
{
    Floor();
    Box({1, 0, -50}, {2, 3, 50});
    Box({-50, 0, 1}, {50, 3, 2});
    Spawn({0, 0.1f, 0});
    Walk({4, 0, 4}, 1.0f);
    // The first walk has reached both walls by now. Pushing on for another half second must leave
    // the capsule within a tenth of a millimetre of this point.
    const Vector3 corner = motor->position();
    Walk({4, 0, 4}, 0.5f);
    EXPECT_NEAR(glm::distance(motor->position(), corner), 0.0f, 1e-4f);
}

TEST_F(MotorTest, WalksThroughADoorwayWhoseLintelAStepLiftWouldMeet)
{
    // The capsule is 2 m tall with a 0.3 m step: lifted, its head would reach 2.38 m, over the
    // lintel at 2.2 m that the walk itself clears.
    Floor();
    // Two side walls leave an opening of 1.6 m for a capsule 1 m wide, and the third box closes
    // the top.
    Box({1, 0, -5}, {1.2f, 3, -0.8f});
    Box({1, 0, 0.8f}, {1.2f, 3, 5});
    Box({1, 2.2f, -0.8f}, {1.2f, 3, 0.8f});
    Spawn({0, 0.1f, 0});
    Settle();
    Walk({3, 0, 0}, 1.5f);
    EXPECT_GT(motor->position().x, 2.5f) << "through the doorway";
    EXPECT_TRUE(motor->isGrounded());
}

// The height of the step, the step offset given to the motor and whether the walk should get on
// top.
struct StepCase
{
    float stepHeight;
    float stepOffset;
    bool climbs;
};

class StepTest : public MotorTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(StepTest, ClimbsOnlyStepsUpToTheOffset)
{
    const StepCase& c = GetParam();
    Floor();
    Box({1, 0, -5}, {5, c.stepHeight, 5});
    Spawn({0, 0.1f, 0}, c.stepOffset);
    Settle();
    Walk({3, 0, 0}, 1.5f);
    if (c.climbs)
    {
        EXPECT_GT(motor->position().x, 2.5f);
        EXPECT_NEAR(motor->position().y, c.stepHeight + kSkin, 0.02f);
        EXPECT_TRUE(motor->isGrounded());
    }
    else
    {
        // The capsule should stop at 1 - 0.5 - 0.08 = 0.42; the limit of 0.6 leaves room but still
        // rules out having climbed.
        EXPECT_LT(motor->position().x, 1.0f - 0.4f) << "stopped at the step's face";
        EXPECT_NEAR(motor->position().y, kSkin, 0.02f);
    }
}

// 0.45 against 0.4 is just above the offset and must fail like the tall step. An offset of 0 turns
// climbing off even for a low step.
INSTANTIATE_TEST_SUITE_P(Cases, StepTest,
                         ::testing::Values(StepCase{0.3f, 0.4f, true}, StepCase{0.6f, 0.4f, false},
                                           StepCase{0.45f, 0.4f, false}, StepCase{0.2f, 0.0f, false}));

// Runs the same flight of stairs at several walking speeds, given in metres per second.
class StairsTest : public MotorTest, public ::testing::WithParamInterface<float>
{
};

TEST_P(StairsTest, GoesUpAndDownAFlightOfStairsOnItsFeet)
{
    const float speed = GetParam();
    Floor();
    for (int i = 0; i < 5; ++i) // 0.2 m rise, 0.3 m run, then a landing
    {
        // Each box starts further along, is taller, and reaches to x = 8, so the boxes overlap
        // into a staircase. The last starts at x = 2.2 with its top at 1.0, which makes the
        // landing.
        Box({1.0f + 0.3f * static_cast<float>(i), 0, -3}, {8, 0.2f * static_cast<float>(i + 1), 3});
    }
    Spawn({0, 0.1f, 0});
    Settle();
    // The time is derived from the speed so that every case covers 6 m and ends on the landing.
    // The way back is 7 m, enough to return past the start.
    Walk({speed, 0, 0}, 6.0f / speed);
    EXPECT_NEAR(motor->position().y, 1.0f + kSkin, 0.02f);
    EXPECT_GT(motor->position().x, 5.0f);
    bool airborne = false;
    for (int i = 0; i < static_cast<int>(7.0f / speed / kFrame); ++i)
    {
        // One frame per call, so that losing the ground for a single frame is noticed.
        Walk({-speed, 0, 0}, kFrame);
        airborne = airborne || !motor->isGrounded();
    }
    EXPECT_FALSE(airborne) << "keeps to the steps on the way down";
    EXPECT_NEAR(motor->position().y, kSkin, 0.02f);
    EXPECT_LT(motor->position().x, 0.5f);
}

// At 20 m/s one frame covers 0.33 m, more than the 0.3 m run of a step, so a single move can cross
// from one step past the next.
INSTANTIATE_TEST_SUITE_P(Speeds, StairsTest, ::testing::Values(1.0f, 4.0f, 8.0f, 20.0f));

TEST_F(MotorTest, WalksDownStepsKeepingToTheFloor)
{
    Floor();
    Box({-5, 0, -5}, {1, 0.25f, 5});
    Spawn({0, 0.5f, 0});
    Settle();
    ASSERT_NEAR(motor->position().y, 0.25f + kSkin, 0.01f);
    bool everAirborne = false;
    // Sixty frames at 3 m/s cover 3 m, past the edge at x = 1. The drop of 0.25 m is below the 0.3
    // m step offset, so the capsule should follow it without leaving the ground.
    for (int i = 0; i < 60; ++i)
    {
        Walk({3, 0, 0}, kFrame);
        everAirborne = everAirborne || !motor->isGrounded();
    }
    EXPECT_FALSE(everAirborne);
    EXPECT_NEAR(motor->position().y, kSkin, 0.01f);
}

// Standing still it is not swept every move, but it looks again within a quarter of a second:
// ground taken from under it drops it, and a box moved into it pushes it out.
TEST_F(MotorTest, StandingStillStillNoticesTheGroundGoAndABodyArrive)
{
    Floor();
    const ColliderId crate = Box({-2, 0, -2}, {2, 2, 2});
    Spawn({0, 2.5f, 0});
    Settle();
    ASSERT_TRUE(motor->isGrounded());
    world.DestroyCollider(crate);
    // Slightly longer than the quarter second within which a resting motor looks again; a shorter
    // walk could end before the change is noticed.
    Walk(vec3::zero, 0.3f);
    EXPECT_LT(motor->position().y, 2.0f) << "fell once the crate went";
    Walk(vec3::zero, 1.0f);
    EXPECT_NEAR(motor->position().y, kSkin, 0.01f) << "and stands on the floor";

    Box({-0.3f, 0, -0.3f}, {0.9f, 2, 0.9f}); // dropped onto where it stands
    Walk(vec3::zero, 0.3f);
    // Clear of the face at x = -0.3 the capsule's centre lies at least its 0.5 radius away, at
    // -0.8 or beyond. The check allows a little less.
    EXPECT_LT(motor->position().x, -0.75f) << "pushed out of the box";
}

TEST_F(MotorTest, FallsOffALedgeAndLands)
{
    Floor();
    // A ledge of 2 m is far more than a step down, so here leaving the ground is expected.
    Box({-5, 0, -5}, {1, 2, 5});
    Spawn({0, 2.5f, 0});
    Settle();
    ASSERT_TRUE(motor->isGrounded());
    bool leftTheGround = false;
    for (int i = 0; i < 60; ++i)
    {
        Walk({3, 0, 0}, kFrame);
        leftTheGround = leftTheGround || !motor->isGrounded();
    }
    EXPECT_TRUE(leftTheGround);
    Walk(vec3::zero, 1.0f);
    EXPECT_TRUE(motor->isGrounded());
    EXPECT_NEAR(motor->position().y, kSkin, 0.01f);
    EXPECT_GE(lowest, 0.0f) << "never below the floor";
}

// A ramp angle in degrees and whether it should be walkable. The motor's slope limit is left at
// the default of its settings.
struct SlopeCase
{
    float degrees;
    bool walksUp;
};

class SlopeTest : public MotorTest, public ::testing::WithParamInterface<SlopeCase>
{
};

TEST_P(SlopeTest, WalksUpSlopesWithinTheLimit)
{
    const SlopeCase& c = GetParam();
    Floor();
    // A ramp rising along +X from x = 1, made of a long box tilted about Z.
    const float a = c.degrees * kDeg2Rad;
    const float half = 10.0f;
    // Places the tilted box so that the lower end of its top face meets the floor at x = 1. That
    // edge lies at (-half, 0.5) from the centre before turning, and the sums undo its rotated
    // offset. For 20 degrees the centre comes to about (10.57, 2.95).
    const Vector3 centre(1.0f + half * std::cos(a) + 0.5f * std::sin(a),
                         half * std::sin(a) - 0.5f * std::cos(a), 0);
    ColliderDesc d;
    d.shape = ShapeDesc::Box({half, 0.5f, 5});
    d.position = centre;
    d.rotation = Euler(0, 0, c.degrees);
    world.CreateCollider(d);
    Spawn({0, 0.1f, 0});
    Settle();
    Walk({4, 0, 0}, 1.0f);
    if (c.walksUp)
    {
        EXPECT_GT(motor->position().y, 1.0f);
        EXPECT_TRUE(motor->isGrounded());
    }
    else
    {
        EXPECT_LT(motor->position().y, 0.5f);
        EXPECT_LT(motor->position().x, 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SlopeTest,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{40, true}, SlopeCase{60, false}));

TEST_F(MotorTest, SlidesDownASlopeTooSteepToStandOn)
{
    const float a = 60.0f * kDeg2Rad;
    ColliderDesc d;
    d.shape = ShapeDesc::Box({10, 0.5f, 5});
    // Half the thickness measured straight down is 0.5 / cos(60°) = 1, so the top face passes
    // through the origin. At x = 2 it is about 3.46 high, which puts the spawn point at y = 5
    // above it.
    d.position = {0, -0.5f / std::cos(a), 0};
    d.rotation = Euler(0, 0, 60);
    world.CreateCollider(d);
    Floor();
    Spawn({2, 5, 0});
    Walk(vec3::zero, 1.0f);
    // The walk asks for no sideways motion, so moving from x = 2 to below 1 can come only from
    // sliding.
    EXPECT_LT(motor->position().x, 1.0f) << "slid down towards -X";
}

// A horizontal speed in metres per second, and whether the capsule stands on the floor or hangs in
// the air when it is moved.
struct FastCase
{
    float speed;
    bool grounded;
};

class TunnelTest : public MotorTest, public ::testing::WithParamInterface<FastCase>
{
};

TEST_P(TunnelTest, NeverPassesThroughAThinBox)
{
    const FastCase& c = GetParam();
    Floor();
    Box({3, 0, -5}, {3.2f, 3, 5});
    Spawn({0, c.grounded ? 0.1f : 0.5f, 0});
    if (c.grounded)
    {
        Settle();
    }
    for (int i = 0; i < 30; ++i)
    {
        // Moves the motor directly, without gravity, so the airborne cases stay in the air. At 200
        // m/s a frame asks for 3.3 m and at 2000 for 33 m, so the first move alone would end
        // beyond the 0.2 m wall if just its end point were tested.
        motor->Move(Vector3(c.speed, 0, 0) * kFrame, kFrame);
        ASSERT_LT(motor->position().x, 3.0f - 0.5f) << "frame " << i;
    }
    EXPECT_NEAR(motor->position().x, 3.0f - 0.5f - kSkin, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TunnelTest,
                         ::testing::Values(FastCase{200, true}, FastCase{200, false}, FastCase{2000, false}));

TEST_F(MotorTest, CrouchingAndStandingKeepItOnTheFloor)
{
    Floor();
    Spawn({0, 0.5f, 0});
    Settle();
    const float y = motor->position().y;
    // Crouch the way the game does: the centre follows half the height.
    motor->SetHeight(1.0f);
    // Height and centre change as a pair: with the centre at half the height the foot stays where
    // it was, on the floor.
    motor->SetCenter({0, 0.5f, 0});
    Walk({1, 0, 0}, 0.5f);
    EXPECT_TRUE(motor->isGrounded());
    EXPECT_NEAR(motor->position().y, y, 1e-3f);
    // The walk has brought the capsule to about x = 0.5, so at standing height this ray would hit
    // it. Crouched, its top is near y = 1.08, below the ray at 1.5.
    EXPECT_EQ(world.Raycast({0.25f, 1.5f, -5}, {0, 0, 1}), std::nullopt) << "the top half is gone";
    motor->SetHeight(2.0f);
    motor->SetCenter({0, 1, 0});
    Walk({1, 0, 0}, 0.5f);
    EXPECT_TRUE(motor->isGrounded());
    EXPECT_NEAR(motor->position().y, y, 1e-3f);
    // Growing downwards into the floor pushes it back up, never through.
    motor->SetCenter({0, 0.5f, 0});
    Walk(vec3::zero, 0.5f);
    EXPECT_TRUE(motor->isGrounded());
    // With the height still 2, a centre of 0.5 puts the capsule's bottom half a metre below its
    // position, so the position has to rise by that much.
    EXPECT_NEAR(motor->position().y, y + 0.5f, 0.02f);
    EXPECT_GE(lowest, 0.0f);
}

TEST_F(MotorTest, HeadHitsTheCeilingWhenJumping)
{
    Floor();
    Box({-5, 2.5f, -5}, {5, 3, 5});
    Spawn({0, 0.1f, 0});
    Settle();
    const CollisionFlags flags = motor->Move({0, 1, 0}, kFrame);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
    // The foot starts at about 0.08 and can rise to 2.5 - 2 - 0.08 = 0.42, so the 1 m jump is cut
    // short after roughly 0.34 m.
    EXPECT_NEAR(motor->position().y, 2.5f - 2.0f - kSkin, 0.01f);
}

TEST_F(MotorTest, SetsOffTriggersAndIsSeenByRays)
{
    Floor();
    ColliderDesc zone;
    zone.shape = ShapeDesc::Box({1, 1, 1});
    zone.position = {4, 1, 0};
    zone.isTrigger = true;
    const ColliderId trigger = world.CreateCollider(zone);
    Spawn({0, 0.1f, 0});
    std::vector<ContactEventType> seen;
    // 150 frames at 4 m/s cover 10 m. With its radius the capsule overlaps the zone, which spans x
    // = 3 to 5, from about 2.5 to 5.5, so the walk goes in one side and out of the other.
    for (int i = 0; i < 150; ++i)
    {
        Walk({4, 0, 0}, kFrame);
        // The events are read after stepping the world each frame; moving the motor is not enough
        // to complete the sequence.
        world.Step(kFrame);
        for (const ContactEvent& e : world.events())
        {
            ASSERT_EQ(e.a, trigger);
            ASSERT_EQ(e.b, motor->collider());
            // Runs of the same event are folded into one entry, since the stay event may repeat
            // for as long as the overlap lasts. What remains is the order of the phases.
            if (seen.empty() || seen.back() != e.type)
            {
                seen.push_back(e.type);
            }
        }
    }
    EXPECT_EQ(seen,
              (std::vector<ContactEventType>{ContactEventType::TriggerEnter, ContactEventType::TriggerStay,
                                             ContactEventType::TriggerExit}));
    const auto hit = world.Raycast(motor->position() + Vector3(-5, 1, 0), {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, motor->collider());
}

TEST_F(MotorTest, BlocksRigidBodiesAndIsBlockedByThem)
{
    Floor();
    Spawn({0, 0.1f, 0});
    Settle();
    BodyDesc b;
    b.position = {0, 4, 0};
    const BodyId crate = world.CreateBody(b);
    ColliderDesc d;
    d.shape = ShapeDesc::Box(Vector3(0.3f));
    d.position = b.position;
    world.AttachCollider(world.CreateCollider(d), crate);
    for (int i = 0; i < 120; ++i)
    {
        // Just the world is stepped here; the motor is never moved, so the crate must be held up
        // by the motor's collider alone.
        world.Step(kFrame);
    }
    // The head is at about 2.08. A crate that had fallen through would lie on the floor with its
    // centre near 0.3.
    EXPECT_GT(world.BodyPosition(crate).y, 1.9f) << "the crate rests on the capsule's head";
}

} // namespace
} // namespace mordane::test

namespace mordane::test
{
namespace
{

// Two walkers made at the very same point (a wave's enemies at one spawner) get apart and walk on,
// rather than holding each other where they stand.
TEST_F(MotorTest, TwoCapsulesStartedAtOnePointPartAndWalkOn)
{
    Floor();
    CharacterMotorSettings s;
    s.height = 2.0f;
    s.radius = 0.5f;
    s.center = {0, 1, 0};
    s.skinWidth = kSkin;
    CharacterMotor a(world, s, {0, 0.1f, 0});
    CharacterMotor b(world, s, {0, 0.1f, 0});
    for (int i = 0; i < 120; ++i)
    {
        for (CharacterMotor* m : {&a, &b})
        {
            // Each motor is moved by hand because the fixture's walk drives its own single motor.
            // The slight downward speed keeps them pressed to the floor.
            m->Move(Vector3(3.0f, -1.0f, 0.0f) * kFrame, kFrame);
        }
    }
    const Vector3 pa = a.position();
    const Vector3 pb = b.position();
    // Compared in the horizontal plane, so one capsule standing on the other does not count as
    // apart. Two radii make 1 m, and 0.9 allows for a little overlap.
    EXPECT_GT(Distance(Vector3(pa.x, 0, pa.z), Vector3(pb.x, 0, pb.z)), 0.9f);
    // Two seconds at 3 m/s would take a free walker 6 m, so up to 2 m may be spent on getting
    // apart.
    EXPECT_GT(pa.x, 4.0f);
    EXPECT_GT(pb.x, 4.0f);
}

} // namespace
} // namespace mordane::test

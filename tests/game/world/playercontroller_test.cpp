// The training ground's player: jumps and their lock-out, when running counts, fall damage and its
// threshold, health and its regrowth, the hurt sounds, dying once, crouching under a roof.
#include "tests/game/world/trainee.h"

#include "engine/audio/silent_backend.h"
#include "engine/core/resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace mordane::test
{
namespace
{

namespace in = input_names;

// ---- Jumping -----------------------------------------------------------------------------------

struct JumpCase
{
    const char* what;
    float dropMetres; // feet above the floor at the start
    float interval;
};

void PrintTo(const JumpCase& c, std::ostream* os)
{
    *os << c.what;
}

class JumpTest : public TraineeTest, public ::testing::WithParamInterface<JumpCase>
{
};

// Held all along, "Jump" takes the player up again only once the interval has passed since the
// last frame he began in the air (and never before the first 1.2 s of the game).
TEST_P(JumpTest, HeldJumpWaitsTheIntervalAfterEveryMomentInTheAir)
{
    const JumpCase& c = GetParam();
    Floor();
    // The interval has to go in through the callback, which Spawn runs before the build ends;
    // setting it on the returned Trainee would come after the controller had woken.
    Trainee t =
        Spawn({0.0f, c.dropMetres, 0.0f}, [&](playercontroller& pc) { pc.jumpinterval = c.interval; });
    Hold(in::kJump, true);
    // groundedBefore starts false, so the first pass always overwrites this and the starting value
    // never reaches the bound below.
    float lastAirborneFrame = -100.0f;
    bool groundedBefore = false;
    std::vector<float> takeOffs;
    for (int i = 0; i < static_cast<int>(8.0f / kStep); ++i)
    {
        Frame();
        const bool grounded = t.cc->isGrounded();
        // Judges the frame by its start: groundedBefore is the state the previous frame ended in.
        // The frame that touches down therefore still counts as airborne, and the interval runs
        // from it.
        if (!groundedBefore)
        {
            lastAirborneFrame = Time::time;
        }
        else if (!grounded)
        {
            // The lock-out is the later of both limits. A five metre drop takes about 0.7 s, so an
            // interval of 0.6 s ends about 1.3 s after the spawn, just past 1.2.
            const float earliest = std::max(1.2f, lastAirborneFrame + c.interval);
            EXPECT_GT(Time::time, earliest - 1e-4f) << "take-off " << takeOffs.size() + 1;
            EXPECT_LE(Time::time, earliest + 2.0f * kStep)
                << "take-off " << takeOffs.size() + 1 << " waited longer than it had to";
            takeOffs.push_back(Time::time);
        }
        groundedBefore = grounded;
    }
    // Both checks above sit in the take-off branch, so a player who never left the ground would
    // pass them; this count makes sure they ran.
    EXPECT_GE(takeOffs.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Intervals, JumpTest,
                         ::testing::Values(JumpCase{"from a standstill", 0.0f, 1.5f},
                                           JumpCase{"after a five metre drop", 5.0f, 1.5f},
                                           JumpCase{"a short interval after a drop", 5.0f, 0.6f}));

// ---- Running -----------------------------------------------------------------------------------

struct RunCase
{
    const char* what;
    float h;
    float v;
    bool fire2;
    bool crouch;
    bool runs;
    float speed; // across the ground, once under way
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.what;
}

class RunTest : public TraineeTest, public ::testing::WithParamInterface<RunCase>
{
};

TEST_P(RunTest, OnlyForwardFasterThanHalfAMetreASecondRuns)
{
    const RunCase& c = GetParam();
    Floor();
    Trainee t = Spawn(vec3::zero);
    Seconds(0.5f);
    if (c.crouch)
    {
        // Press holds the button for one frame and lets it go in the next, which toggles the
        // crouch once. The assert ends the case if that failed, or a standing player would be
        // measured as a crouched one.
        Press(in::kCrouch);
        ASSERT_TRUE(t.pc->isCrouching());
    }
    Hold(in::kFire2, c.fire2);
    Push(in::kHorizontal, c.h);
    Push(in::kVertical, c.v);
    Seconds(1.0f);
    EXPECT_EQ(t.pc->running, c.runs);
    const Vector3 v = t.cc->velocity();
    EXPECT_NEAR(glm::length(Vector3(v.x, 0.0f, v.z)), c.speed, 0.05f);
}

// The two slanted rows sit on either side of the half metre limit, taken at walking speed 4: 0.1 /
// 1.005 * 4 is about 0.40, and 0.2 / 1.02 * 4 is about 0.78.
INSTANTIATE_TEST_SUITE_P(
    Running, RunTest,
    ::testing::Values(RunCase{"forward with Fire2 runs", 0.0f, 1.0f, true, false, true, 8.0f},
                      RunCase{"forward without Fire2 walks", 0.0f, 1.0f, false, false, false, 4.0f},
                      RunCase{"strafing with Fire2 walks", 1.0f, 0.0f, true, false, false, 4.0f},
                      RunCase{"backwards with Fire2 walks", 0.0f, -1.0f, true, false, false, 4.0f},
                      // Unit wish of (1, 0.1): 0.4 m/s of it is forward.
                      RunCase{"mostly sideways walks", 1.0f, 0.1f, true, false, false, 4.0f},
                      // (1, 0.2): 0.78 m/s forward.
                      RunCase{"a fifth forward is enough", 1.0f, 0.2f, true, false, true, 8.0f},
                      RunCase{"crouched never runs", 0.0f, 1.0f, true, true, false, 1.0f}));

// ---- Falling -----------------------------------------------------------------------------------

struct FallCase
{
    const char* what;
    float dropMetres; // from rest, with gravity 20: t = sqrt(drop / 10)
    float falldamage;
    bool hurts;
};

void PrintTo(const FallCase& c, std::ostream* os)
{
    *os << c.what;
}

class Falling : public TraineeTest
{
  protected:
    // Frames until the capsule is on the ground again; the air time the landing was judged by.
    float FallUntilLanded(const Trainee& t)
    {
        // Has to come first: a player still standing on a ledge is grounded already, so the wait
        // for the landing would end at once and return the air time of the drop before.
        EXPECT_TRUE(Until([&] { return !t.cc->isGrounded(); }, 2.0f));
        EXPECT_TRUE(Until([&] { return t.cc->isGrounded(); }, 5.0f));
        return t.pc->airSeconds();
    }
};

class FallTest : public Falling, public ::testing::WithParamInterface<FallCase>
{
};

TEST_P(FallTest, OnlyMoreThanTwoSecondsInTheAirHurts)
{
    const FallCase& c = GetParam();
    Floor();
    Trainee t = Spawn({0.0f, c.dropMetres, 0.0f},
                      [&](playercontroller& pc)
                      {
                          pc.falldamage = c.falldamage;
                          pc.regen = 0.0f;
                      });
    const float air = FallUntilLanded(t);
    EXPECT_EQ(air > 2.0f, c.hurts) << "air time " << air;
    // Uses the measured air time, not the ideal one, because a landing falls on a whole frame. At
    // 2.1 s with a falldamage of 100 this costs 2.1 * 100 * 2 = 420 and leaves 580.
    const float expected = c.hurts ? 1000.0f - air * c.falldamage * 2.0f : 1000.0f;
    EXPECT_NEAR(t.pc->hitpointsLeft(), expected, 0.01f) << "air time " << air;
}

// Ideal air times are sqrt(3.6) = 1.90 s for 36 m, 2.1 s for 44.1 m and 2.5 s for 62.5 m. The rows
// that must not hurt carry a damage of a million, so a wrongly judged landing could not go
// unnoticed.
INSTANTIATE_TEST_SUITE_P(Drops, FallTest,
                         ::testing::Values(FallCase{"one second", 10.0f, 1.0e6f, false},
                                           FallCase{"just under two seconds", 36.0f, 1.0e6f, false},
                                           FallCase{"just over two seconds", 44.1f, 100.0f, true},
                                           FallCase{"two and a half seconds", 62.5f, 100.0f, true}));

// Standing holds no downward speed over from the last landing: walking off the next edge is a fall
// from rest, however hard the landing before it was.
TEST_F(Falling, AFallAfterAHardLandingIsTimedFromRest)
{
    Floor();
    constexpr float kLedge = 44.1f; // about 2.1 s from rest
    // Box takes centre and size, so the top is at kLedge and the edge lies 3 m from the middle.
    // Spawning at twice kLedge makes both drops equally high.
    Box("Pillar", {0.0f, kLedge * 0.5f, 0.0f}, {6.0f, kLedge, 6.0f});
    Trainee t = Spawn({0.0f, 2.0f * kLedge, 0.0f},
                      [](playercontroller& pc)
                      {
                          // Each drop costs about 420 points, so the player ends near 160 and
                          // lives through both; a much higher damage would kill him at the first.
                          pc.falldamage = 100.0f;
                          pc.regen = 0.0f;
                      });
    EXPECT_GT(FallUntilLanded(t), 2.0f);
    const float afterFirst = t.pc->hitpointsLeft();
    ASSERT_LT(afterFirst, 1000.0f);
    Push(in::kVertical, 1.0f); // off the pillar's edge
    const float second = FallUntilLanded(t);
    EXPECT_GT(second, 2.0f);
    EXPECT_LT(t.pc->hitpointsLeft(), afterFirst) << "the second drop hurt too";
}

// ---- Health ------------------------------------------------------------------------------------

TEST_F(TraineeTest, HealthShowsOneHundredAndGrowsBackTenPointsASecond)
{
    Floor();
    Trainee t = Spawn(vec3::zero);
    Frame();
    EXPECT_EQ(t.health->text, "100");
    EXPECT_FLOAT_EQ(t.flash->color.a, 0.0f);

    t.pc->Damage(300.0f);
    Frame();
    // The text shows a tenth of the points: 700 of 1000 is 70. Regrowth of ten shown points a
    // second is therefore 100 hitpoints a second.
    EXPECT_EQ(t.health->text, "70");
    const struct
    {
        float after; // seconds since the frame above
        const char* shows;
    } kRegrowth[] = {{1.0f, "80"}, {2.0f, "90"}, {3.0f, "100"}, {6.0f, "100"}};
    float elapsed = 0.0f;
    float reddest = 0.0f;
    for (const auto& step : kRegrowth)
    {
        // elapsed carries on from row to row, so each pass covers only the gap to the next time.
        // The small margin stops the rounding of sixty added steps from costing an extra frame.
        while (elapsed < step.after - 1e-4f)
        {
            Frame();
            elapsed += kStep;
            reddest = std::max(reddest, t.flash->color.a);
        }
        EXPECT_EQ(t.health->text, step.shows) << step.after << " s after the hurt";
    }
    // It may grow a step past the maximum, never more.
    EXPECT_LE(t.pc->hitpointsLeft(), 1000.0f + t.pc->regen * kStep);
    EXPECT_GT(reddest, 0.1f) << "the pain flash showed the wound";
    EXPECT_LT(t.flash->color.a, 0.02f) << "and faded with it";
}

// ---- Hurt sounds -------------------------------------------------------------------------------

struct HurtCase
{
    const char* what;
    std::size_t sounds;
    int grunts; // of six hurts
};

void PrintTo(const HurtCase& c, std::ostream* os)
{
    *os << c.what;
}

class HurtSoundTest : public TraineeTest, public ::testing::WithParamInterface<HurtCase>
{
};

TEST_P(HurtSoundTest, NeverTheSameGruntTwiceAndNoneWithoutTwoToChooseFrom)
{
    const HurtCase& c = GetParam();
    Floor();
    // Spawn has filled the list by now, so resize cuts it down; a count above kPainVariants would
    // instead add empty entries.
    Trainee t = Spawn(vec3::zero, [&](playercontroller& pc) { pc.hurtsounds.resize(c.sounds); });
    Seconds(0.5f);
    sound().ClearLog();
    for (int i = 0; i < 6; ++i)
    {
        t.pc->Damage(10.0f);
        Frame();
    }
    std::vector<std::string> grunts;
    for (const PlayRecord& r : sound().played())
    {
        // An rfind from position 0 that yields 0 is a prefix test, so the pain clip counts
        // whichever variant was played.
        if (r.clip.rfind(clips::kPain, 0) == 0)
        {
            grunts.push_back(r.clip);
        }
    }
    if (!grunts.empty())
    {
        const float pitch = t.pc->myAudioSource2->pitch;
        EXPECT_GE(pitch, 0.9f);
        EXPECT_LE(pitch, 1.0f);
    }
    EXPECT_EQ(static_cast<int>(grunts.size()), c.grunts);
    for (std::size_t i = 1; i < grunts.size(); ++i)
    {
        EXPECT_NE(grunts[i], grunts[i - 1]) << "grunt " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Grunts, HurtSoundTest,
                         ::testing::Values(HurtCase{"none", 0, 0}, HurtCase{"one", 1, 0},
                                           HurtCase{"two", 2, 6}, HurtCase{"three", 3, 6}));

TEST_F(TraineeTest, NoGruntOverTheFootsteps)
{
    Floor();
    Trainee t = Spawn(vec3::zero);
    Push(in::kVertical, 1.0f);
    Seconds(0.5f);
    // If the loop were silent, the missing grunt below would prove nothing.
    ASSERT_TRUE(t.loop->isPlaying());
    sound().ClearLog();
    t.pc->Damage(10.0f);
    for (const PlayRecord& r : sound().played())
    {
        EXPECT_NE(r.clip.rfind(clips::kPain, 0), 0u) << r.clip;
    }
    // No frame runs between the hurt and this read, so regrowth cannot have touched the 990.
    EXPECT_FLOAT_EQ(t.pc->hitpointsLeft(), 990.0f) << "the hurt still counts";
}

// ---- Dying -------------------------------------------------------------------------------------

TEST_F(TraineeTest, DyingLeavesOneBodyWhereThePlayerStood)
{
    Floor();
    // Has to precede Spawn, whose callback loads the name. The tag is what the count of bodies
    // below goes by.
    Resources::Register("Body",
                        []
                        {
                            GameObject* body = GameObject::Create("Body");
                            body->tag = "Body";
                            return body;
                        });
    Trainee t =
        Spawn({3.0f, 0.0f, 4.0f}, [](playercontroller& pc) { pc.Deadplayer = Resources::Load("Body"); });
    Seconds(0.5f);
    // A handle tests false once its object is destroyed, where the raw t.root would be left
    // dangling.
    Handle<GameObject> player(t.root);
    t.pc->Damage(5000.0f);
    Frame();
    EXPECT_FALSE(player) << "the player went at the end of the frame";
    // Half a second more, in which a death handled twice would leave a second body.
    Frames(30);
    const auto bodies = GameObject::FindGameObjectsWithTag("Body");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NEAR(Distance(bodies[0]->transform().position(), {3.0f, 0.0f, 4.0f}), 0.0f, 0.1f);
}

TEST_F(TraineeTest, DyingWithNoBodyToLeaveStillEndsThePlayer)
{
    Floor();
    Trainee t = Spawn(vec3::zero);
    Handle<GameObject> player(t.root);
    t.pc->Damage(5000.0f);
    Frames(2);
    EXPECT_FALSE(player);
}

// ---- Crouching ---------------------------------------------------------------------------------

// Crouching down and standing up both need 2.2 m clear above the feet: under a low roof the
// crouch neither starts nor ends.
TEST_F(TraineeTest, CrouchTogglesOnlyWithRoomOverhead)
{
    Floor();
    // A roof 1.55 m up, from 2 m ahead to 6 m ahead: room for a crouch and its step lift.
    Box("Roof", {0.0f, 1.75f, 4.0f}, {4.0f, 0.4f, 4.0f});
    Trainee t = Spawn(vec3::zero);
    Seconds(0.5f);
    Press(in::kCrouch);
    ASSERT_TRUE(t.pc->isCrouching());
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(t.cc->height(), t.pc->crouchHeight);
    EXPECT_NEAR(t.pc->mycamera->localPosition().y, t.pc->cameralowposition, 0.05f);

    Push(in::kVertical, 1.0f);
    // z = 4 is the middle of the roof, with 2 m of cover ahead and behind. Crouched speed is 1
    // m/s, so the 4 m fit in the 6 s allowed.
    ASSERT_TRUE(Until([&] { return t.feet().z > 4.0f; }, 6.0f)) << "crawled under the roof";
    Push(in::kVertical, 0.0f);
    Frames(2);
    Press(in::kCrouch);
    EXPECT_TRUE(t.pc->isCrouching()) << "no room to stand";

    Push(in::kVertical, 1.0f);
    // The roof ends at z = 6 and the capsule has a radius of 0.4, so at 6.6 its back edge is 0.2 m
    // clear.
    ASSERT_TRUE(Until([&] { return t.feet().z > 6.6f; }, 6.0f));
    Push(in::kVertical, 0.0f);
    Frames(2);
    Press(in::kCrouch);
    EXPECT_FALSE(t.pc->isCrouching()) << "out in the open again";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(t.cc->height(), t.pc->normalHeight);
}

} // namespace
} // namespace mordane::test

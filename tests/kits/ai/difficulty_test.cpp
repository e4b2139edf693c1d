// What makes a soldier easier or harder to face: the moment it needs to take the player in, the
// first shots that go wide, and how many of them shoot at once.
#include "tests/kits/ai/soldiers.h"

#include <algorithm>

namespace mordane::test
{
namespace
{

// Takes away cover and all three speeds, so distance and line of sight stay as the test laid them
// out, and timing is the one thing that changes. The preferred distance matches the 12 m at which
// these tests place the player.
void StandStill(NpcBrain& b)
{
    b.useCover = false;
    b.walkSpeed = b.runSpeed = b.strafeSpeed = 0.0f;
    b.preferredDistance = 12.0f;
}

TEST_F(AiTest, TakesThePlayerInOnlyAfterKeepingThemInSightItsNoticeTime)
{
    Player({0, 0, 12});
    NpcBrain* slow = Enemy(vec3::zero, 0.0f,
                           [](NpcBrain& b)
                           {
                               StandStill(b);
                               b.noticeSeconds = 1.0f;
                           });
    // Keeps the stock notice time, which has to be shorter than the half second below for this
    // test to hold.
    NpcBrain* quick = Enemy({3, 0, 0}, 0.0f, StandStill);
    Seconds(0.5f);
    // Seeing and noticing are separate: sight is already true while the state is still Idle, so it
    // is the notice time that holds this soldier back.
    EXPECT_TRUE(slow->canSeeTarget());
    EXPECT_EQ(slow->state(), NpcState::Idle) << "half its notice time in sight";
    EXPECT_NE(quick->state(), NpcState::Idle);
    // Brings the time in sight to 1.3 s, past the 1.0 s it was given.
    Seconds(0.8f);
    EXPECT_NE(slow->state(), NpcState::Idle);
}

TEST_F(AiTest, AShotAlertsAtOnceWhateverTheNoticeTime)
{
    Player({0, 0, 12});
    NpcBrain* b = Enemy(vec3::zero, 0.0f,
                        [](NpcBrain& n)
                        {
                            StandStill(n);
                            // Far longer than the 0.3 s run below, so sight cannot be what raises
                            // the alarm.
                            n.noticeSeconds = 5.0f;
                        });
    Seconds(0.3f);
    ASSERT_EQ(b->state(), NpcState::Idle);
    // The state is read with no frame run in between, so the alert has to take effect inside this
    // call. A radius of zero does not mean a silent noise.
    NpcBrain::ReportNoise({0, 0, 12}, 0.0f);
    EXPECT_EQ(b->state(), NpcState::Alerted);
}

TEST_F(AiTest, AimSettlesOverItsTimeInSightAndStartsOverWhenTheSightBreaks)
{
    Player({0, 0, 12});
    NpcBrain* b = Enemy(vec3::zero, 0.0f,
                        [](NpcBrain& n)
                        {
                            StandStill(n);
                            n.accuracy = 0.9f;
                            n.firstShotAccuracy = 0.1f;
                            n.aimSettleSeconds = 2.0f;
                        });
    // Early in the 2 s settling time. A straight-line rise from 0.1 to 0.9 would stand at about
    // 0.22 here, under the 0.3 checked below, and at about 0.62 a second later.
    Seconds(0.3f);
    ASSERT_TRUE(b->canSeeTarget());
    const float early = b->CurrentAccuracy();
    EXPECT_LT(early, 0.3f);
    Seconds(1.0f);
    const float halfway = b->CurrentAccuracy();
    EXPECT_GT(halfway, early);
    EXPECT_LT(halfway, 0.9f);
    Seconds(1.5f);
    // After 2.8 s the settling time is over, so the value must have stopped exactly at the settled
    // accuracy.
    EXPECT_FLOAT_EQ(b->CurrentAccuracy(), 0.9f);

    // The player steps behind a wall and out again: the first shots go wide once more.
    GameObject* wall = Wall({0, 1.5f, 6}, {6.0f, 3.0f, 0.4f});
    Seconds(0.5f);
    ASSERT_FALSE(b->canSeeTarget());
    // Removed at once rather than at the end of a frame, so the whole 0.3 s that follows has a
    // clear view. Had the settling time carried over the break, accuracy would still read 0.9.
    DestroyImmediate(wall);
    Seconds(0.3f);
    ASSERT_TRUE(b->canSeeTarget());
    EXPECT_LT(b->CurrentAccuracy(), 0.3f);
}

TEST_F(AiTest, AFirstShotAccuracyAboveTheSettledOneNeverMakesTheFirstShotsTruer)
{
    Player({0, 0, 12});
    NpcBrain* b = Enemy(vec3::zero, 0.0f,
                        [](NpcBrain& n)
                        {
                            StandStill(n);
                            n.accuracy = 0.4f;
                            // Set above the settled accuracy on purpose. A plain blend from 0.8
                            // down to 0.4 would give about 0.74 after 0.3 s; the exact 0.4
                            // expected below shows that the starting value is held to the settled
                            // one.
                            n.firstShotAccuracy = 0.8f;
                            n.aimSettleSeconds = 2.0f;
                        });
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(b->CurrentAccuracy(), 0.4f);
}

// Puts several soldiers in one fight and polls them frame by frame, since who holds a turn changes
// too quickly to judge from the end state alone.
class ShooterTurnsTest : public AiTest
{
  protected:
    // Three marksmen side by side, facing the player 12 m off, each allowed `limit` shooters.
    void Line(int limit)
    {
        Player({0, 0, 12});
        for (const float x : {-3.0f, 0.0f, 3.0f})
        {
            soldiers.push_back(Enemy({x, 0, 0}, 0.0f,
                                     [limit](NpcBrain& b)
                                     {
                                         StandStill(b);
                                         b.reactionDelay = 0.0f;
                                         b.accuracy = 1.0f;
                                         b.fireRate = 8.0f;
                                         // Short bursts with a pause between them leave room for a
                                         // single turn to pass round all three soldiers within the
                                         // six seconds the first test runs.
                                         b.burstShots = 3;
                                         b.burstPauseSeconds = 0.8f;
                                         // Zero lifts the limit, as the test with Line(0) relies
                                         // on.
                                         b.maxShooters = limit;
                                     }));
        }
        // Hits take nothing, so the fight lasts.
        AiHooks::Get().bulletHitPlayer.Add([](NpcBullet&, PlayerVitals&, const Vector3&) {});
    }
    // The most soldiers holding a turn at one time over `seconds`.
    int MostAtOnce(float seconds)
    {
        int most = 0;
        // Steps one frame at a time and counts after each, because a single long run would show
        // only who held a turn at its end.
        for (int f = 0; f < static_cast<int>(seconds / kStep); ++f)
        {
            Frames(1);
            most =
                std::max(most, static_cast<int>(std::count_if(soldiers.begin(), soldiers.end(),
                                                              [](NpcBrain* b) { return b->holdsShot(); })));
        }
        return most;
    }
    // The hooks are shared by the whole program, so the handler added in Line would otherwise
    // still be there for later tests.
    void TearDown() override { AiHooks::Get() = {}; }

    std::vector<NpcBrain*> soldiers;
};

TEST_F(ShooterTurnsTest, NoMoreThanTheLimitShootAtOnceAndEveryoneGetsATurn)
{
    Line(1);
    // Asks for exactly one, so it also fails if nobody ever takes a turn.
    EXPECT_EQ(MostAtOnce(6.0f), 1);
    for (NpcBrain* b : soldiers)
    {
        EXPECT_GT(b->shotsFired(), 0) << "the turns go round";
    }
}

TEST_F(ShooterTurnsTest, WithoutALimitTheyAllShootTogether)
{
    Line(0);
    EXPECT_EQ(MostAtOnce(3.0f), 3);
}

TEST_F(ShooterTurnsTest, AShooterThatFallsGivesUpItsTurn)
{
    Line(1);
    NpcBrain* holder = nullptr;
    // Waits for the first soldier to take the turn, giving up after 300 frames so that a fight
    // that never starts fails the assertion below instead of hanging.
    for (int f = 0; f < 300 && holder == nullptr; ++f)
    {
        Frames(1);
        for (NpcBrain* b : soldiers)
        {
            holder = b->holdsShot() ? b : holder;
        }
    }
    ASSERT_NE(holder, nullptr);
    // Far more than the 100 hit points of a stock soldier. The turn is checked with no frame run
    // after it, so dying itself must release it.
    holder->ApplyDamage(1000.0f);
    EXPECT_FALSE(holder->holdsShot());
    int before = 0;
    for (NpcBrain* b : soldiers)
    {
        // Leaves out the fallen soldier, so the sum can grow only if one of the other two gets the
        // single turn.
        before += b == holder ? 0 : b->shotsFired();
    }
    Seconds(1.0f);
    int after = 0;
    for (NpcBrain* b : soldiers)
    {
        after += b == holder ? 0 : b->shotsFired();
    }
    EXPECT_GT(after, before);
}

} // namespace
} // namespace mordane::test

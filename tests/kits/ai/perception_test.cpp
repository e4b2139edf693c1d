/*
 * Checks what makes a soldier aware of the player: sight, damage, noise, word from its squad, and
 * the hunting flag. Most tests place a player and one or more soldiers, let the scene run briefly
 * and then compare the brain's state, while noise and damage are followed by a check with no frame
 * in between, because those alerts must take effect within the call. The stage is often set so
 * that sight cannot help, with the player behind the soldier or absent, which leaves the sense
 * under test as the only cause of an alert. Cases that differ only in numbers or wiring are run
 * from tables.
 */
#include "tests/kits/ai/soldiers.h"

#include "kits/ai/squad_leader.h"
#include "kits/ai/squad_member.h"

namespace mordane::test
{
namespace
{

struct SightCase
{
    // Becomes part of the test's name, so it has to be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    Vector3 player;
    float enemyYaw;
    bool wallBetween;
    bool seen;
};

class SightTest : public AiTest, public ::testing::WithParamInterface<SightCase>
{
};

// The enemy stands at the origin; a wall, when asked, stands half-way to the player.
TEST_P(SightTest, SeesOnlyInRangeInViewAndInLineOfSight)
{
    const SightCase& c = GetParam();
    Player(c.player);
    if (c.wallBetween)
    {
        // For a player at z = 15 this puts the wall at z = 7.5. Its height is set separately, so
        // that a wall 3 m tall stands on the floor.
        const Vector3 mid = c.player * 0.5f;
        Wall({mid.x, 1.5f, mid.z}, {6.0f, 3.0f, 0.4f});
    }
    NpcBrain* brain = Enemy(vec3::zero, c.enemyYaw,
                            [](NpcBrain& b)
                            {
                                b.sightRange = 30.0f;
                                // The full angle, so the soldier sees 60 degrees to either side of
                                // where it faces.
                                b.fieldOfView = 120.0f;
                                b.useCover = false;
                            });
    Seconds(0.6f);
    EXPECT_EQ(brain->canSeeTarget(), c.seen);
    // Compares two booleans, so an unseen player must also leave the soldier Idle. The 0.6 s run
    // has to be longer than the stock notice time.
    EXPECT_EQ(brain->state() != NpcState::Idle, c.seen) << NpcStateName(brain->state());
}

// Each failing case breaks one condition and keeps the others. The one at 67 degrees is only 13 m
// away, well within the 30 m range, and the two behind the soldier share a position and differ
// only in its yaw.
const SightCase kSightCases[] = {
    {"InFront", {0, 0, 15}, 0.0f, false, true},
    {"InsideHalfTheFieldOfView", {10, 0, 10}, 0.0f, false, true}, // 45 degrees off
    {"BeyondHalfTheFieldOfView", {12, 0, 5}, 0.0f, false, false}, // 67 degrees off
    {"BehindItsBack", {0, 0, -10}, 0.0f, false, false},
    {"TurnedTowardsIt", {0, 0, -10}, 180.0f, false, true},
    {"OutOfRange", {0, 0, 35}, 0.0f, false, false},
    {"BehindAWall", {0, 0, 15}, 0.0f, true, false},
};

INSTANTIATE_TEST_SUITE_P(Sight, SightTest, ::testing::ValuesIn(kSightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiTest, SightIsNotBlockedByItsOwnOrOtherSoldiersBodies)
{
    Player({0, 0, 15});
    // A squad mate stands right in the line of sight.
    Enemy({0, 0, 2}, 0.0f, [](NpcBrain& b) { b.useCover = false; });
    NpcBrain* brain = Enemy(vec3::zero, 0.0f, [](NpcBrain& b) { b.useCover = false; });
    Seconds(0.5f);
    EXPECT_TRUE(brain->canSeeTarget());
}

TEST_F(AiTest, DamageAlertsAndTurnsItToThePlayer)
{
    // Behind a soldier that faces +Z, so the hit is the only thing that can alert it.
    Player({0, 0, -12});
    NpcBrain* brain = Enemy(vec3::zero, 0.0f, [](NpcBrain& b) { b.useCover = false; });
    Seconds(0.5f);
    ASSERT_EQ(brain->state(), NpcState::Idle) << "the player is behind it";
    brain->ApplyDamage(10.0f);
    EXPECT_EQ(brain->state(), NpcState::Alerted);
    EXPECT_FLOAT_EQ(brain->hitPoints, 90.0f);
    // Time enough to turn half round, after which it can see the player for itself.
    Seconds(1.5f);
    EXPECT_EQ(brain->state(), NpcState::Combat);
    EXPECT_LT(FacingError(*brain, {0, 0, -12}), 20.0f);
    EXPECT_TRUE(brain->canSeeTarget());
}

struct NoiseCase
{
    const char* name;
    float distance;
    // How far the noise itself carries. Zero sets no such limit and leaves only the soldier's own
    // hearing range.
    float radius;
    bool alerted;
};

class HearingTest : public AiTest, public ::testing::WithParamInterface<NoiseCase>
{
};

TEST_P(HearingTest, HearsAShotWithinBothRanges)
{
    const NoiseCase& c = GetParam();
    NpcBrain* brain = Enemy(vec3::zero, 0.0f, [](NpcBrain& b) { b.hearingRange = 30.0f; });
    // Lets the brain start up before the static call, which is given no soldier and has to find
    // its listeners itself.
    Frames(2);
    // The noise comes from behind and there is no player in the scene, so sight plays no part.
    NpcBrain::ReportNoise({0, 1, -c.distance}, c.radius);
    EXPECT_EQ(brain->state() == NpcState::Alerted, c.alerted);
    if (c.alerted)
    {
        EXPECT_EQ(brain->lastKnownTargetPosition(), Vector3(0, 1, -c.distance));
    }
}

// The soldier hears up to 30 m. At 20 m a noise with a radius of 25 reaches it and one with 15
// does not, although both are within its hearing.
const NoiseCase kNoiseCases[] = {
    {"NearAndLoud", 10.0f, 0.0f, true},
    {"BeyondHearing", 35.0f, 0.0f, false},
    {"CarriesFarEnough", 20.0f, 25.0f, true},
    {"TooQuietToCarry", 20.0f, 15.0f, false},
};

INSTANTIATE_TEST_SUITE_P(Hearing, HearingTest, ::testing::ValuesIn(kNoiseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiTest, DeadOrDisabledEnemiesDoNotHear)
{
    NpcBrain* dead = Enemy({5, 0, 0}, 0.0f);
    NpcBrain* off = Enemy({-5, 0, 0}, 0.0f);
    Frames(2);
    dead->ApplyDamage(500.0f);
    off->SetEnabled(false);
    // Five metres from both soldiers, so distance is not what keeps them from reacting.
    NpcBrain::ReportNoise(vec3::zero, 0.0f);
    EXPECT_EQ(dead->state(), NpcState::Dead);
    EXPECT_EQ(off->state(), NpcState::Idle);
}

// The two ways to tie a squad together: direct references between leader and members, or a number
// they share.
enum class Wiring
{
    LeaderList,
    SquadId,
};

class SquadTest : public AiTest, public ::testing::WithParamInterface<Wiring>
{
};

TEST_P(SquadTest, OneAlertedSoldierAlertsTheWholeSquadOnly)
{
    const Wiring wiring = GetParam();
    Player({0, 0, -20});
    NpcBrain* captain = Enemy({0, 0, 0}, 0.0f);
    NpcBrain* a = Enemy({4, 0, 0}, 0.0f);
    NpcBrain* b = Enemy({-4, 0, 0}, 0.0f);
    // Gets no squad component. It stands 4 m from one of the members, closer than the two members
    // are to each other, so being near is not enough to be alerted.
    NpcBrain* outsider = Enemy({8, 0, 0}, 0.0f);
    auto* leader = captain->gameObject().AddComponent<SquadLeader>();
    for (NpcBrain* m : {a, b})
    {
        auto* member = m->gameObject().AddComponent<SquadMember>();
        if (wiring == Wiring::LeaderList)
        {
            // This wiring is set in both directions, the member's link to its leader and the
            // leader's list.
            member->leader = leader;
            leader->squadMembers.emplace_back(member);
        }
        else
        {
            member->squadId = 3;
        }
    }
    if (wiring == Wiring::SquadId)
    {
        leader->squadId = 3;
    }
    // The wiring has to be complete before these frames, in which the components first run.
    Frames(2);
    // Hits a member and not the leader, so the alarm has to travel up to the captain and on to the
    // other member.
    b->ApplyDamage(5.0f);
    EXPECT_EQ(captain->state(), NpcState::Alerted);
    EXPECT_EQ(a->state(), NpcState::Alerted);
    EXPECT_EQ(b->state(), NpcState::Alerted);
    EXPECT_EQ(outsider->state(), NpcState::Idle);
    EXPECT_EQ(a->lastKnownTargetPosition(), Vector3(0, 0, -20)) << "mates learn where the player is";
}

INSTANTIATE_TEST_SUITE_P(Squad, SquadTest, ::testing::Values(Wiring::LeaderList, Wiring::SquadId),
                         [](const auto& info) {
                             return std::string(info.param == Wiring::LeaderList ? "LeaderList" : "SquadId");
                         });

TEST_F(AiTest, HuntingEnemyComesForAPlayerItCannotSee)
{
    Player({0, 0, 30});
    Wall({0, 1.5f, 15}, {4.0f, 3.0f, 0.4f});
    // Faces away from the player and has a wall in between, so only the hunting flag can set it
    // off.
    NpcBrain* brain = Enemy(vec3::zero, 180.0f,
                            [](NpcBrain& b)
                            {
                                b.huntPlayer = true;
                                b.useCover = false;
                            });
    Seconds(0.5f);
    EXPECT_NE(brain->state(), NpcState::Idle);
    Seconds(6.0f);
    // Well short of the wall at z = 15, so it need not have found its way round yet.
    EXPECT_GT(brain->transform().position().z, 8.0f) << "it closes in";
}

} // namespace
} // namespace mordane::test

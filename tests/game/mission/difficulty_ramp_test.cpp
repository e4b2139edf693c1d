// The one table the enemies' difficulty climbs, and how a soldier's brain takes it.
#include "game/mission/difficulty_ramp.h"

#include "kits/ai/npc_brain.h"
#include "kits/ai/soldier_rig.h"
#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

// Compares neighbouring stages from 1 and 2 up to 24 and 25. Times must not grow, since a shorter
// notice, reaction or aim settling makes a harder enemy, and the other values must not shrink.
// Equal values pass, so the ramp may stay level.
TEST(DifficultyRampTest, EveryStageIsAtLeastAsHardAsTheOneBefore)
{
    for (int stage = 1; stage < 25; ++stage)
    {
        const EnemyDifficulty a = DifficultyAt(stage);
        const EnemyDifficulty b = DifficultyAt(stage + 1);
        SCOPED_TRACE("stage " + std::to_string(stage));
        EXPECT_LE(b.noticeSeconds, a.noticeSeconds);
        EXPECT_GE(b.turnDegreesPerSecond, a.turnDegreesPerSecond);
        EXPECT_LE(b.reactionSeconds, a.reactionSeconds);
        EXPECT_GE(b.accuracy, a.accuracy);
        EXPECT_GE(b.firstShotAccuracy, a.firstShotAccuracy);
        EXPECT_LE(b.aimSettleSeconds, a.aimSettleSeconds);
        EXPECT_GE(b.maxShooters, a.maxShooters);
        EXPECT_GE(b.damageScale, a.damageScale);
        EXPECT_GE(b.fieldOfView, a.fieldOfView);
        EXPECT_GE(b.hearingMetres, a.hearingMetres);
        // Compares two values within the same stage, not across stages.
        EXPECT_LE(b.firstShotAccuracy, b.accuracy) << "first shots never truer than settled ones";
    }
}

struct StageCase
{
    int stage;
    float noticeSeconds;
    int maxShooters;
};

TEST(DifficultyRampTest, RowsHoldAtTheirStagesRunStraightBetweenAndStopAtTheEnds)
{
    const EnemyDifficulty first = kDifficultyRamp.front().enemies;
    const EnemyDifficulty second = kDifficultyRamp[1].enemies;
    const EnemyDifficulty last = kDifficultyRamp.back().enemies;
    // Integer division rounds the midpoint down, so it need not lie exactly halfway. The share is
    // therefore worked out from the stage actually used: rows at stages 1 and 4 would give stage 2
    // and a share of 1/3.
    const int between = (kDifficultyRamp[0].stage + kDifficultyRamp[1].stage) / 2;
    const float share = static_cast<float>(between - kDifficultyRamp[0].stage) /
                        static_cast<float>(kDifficultyRamp[1].stage - kDifficultyRamp[0].stage);
    // Stages before the first row, zero and negatives included, take the first row's values, and
    // stages past the last row keep the last's. Between rows the shooter count is rounded to the
    // nearest whole number, while the notice time stays fractional.
    const StageCase cases[] = {
        {-3, first.noticeSeconds, first.maxShooters},
        {0, first.noticeSeconds, first.maxShooters},
        {kDifficultyRamp[0].stage, first.noticeSeconds, first.maxShooters},
        {kDifficultyRamp[1].stage, second.noticeSeconds, second.maxShooters},
        {kDifficultyRamp.back().stage, last.noticeSeconds, last.maxShooters},
        {kDifficultyRamp.back().stage + 30, last.noticeSeconds, last.maxShooters},
        {between, first.noticeSeconds + (second.noticeSeconds - first.noticeSeconds) * share,
         first.maxShooters + static_cast<int>(std::lround((second.maxShooters - first.maxShooters) * share))},
    };
    for (const StageCase& c : cases)
    {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        const EnemyDifficulty d = DifficultyAt(c.stage);
        EXPECT_FLOAT_EQ(d.noticeSeconds, c.noticeSeconds);
        EXPECT_EQ(d.maxShooters, c.maxShooters);
    }
}

using ApplyDifficultyTest = test::SceneTest;

TEST_F(ApplyDifficultyTest, SkillSwaysAimAndReactionAboutTheRowAndTheWeaponsDamageIsScaled)
{
    const EnemyDifficulty d = DifficultyAt(10);
    auto brainFor = [&](float skill)
    {
        // The soldier is built and adjusted between BeginBuild and EndBuild, so its difficulty is
        // in place before the build is closed.
        engine.BeginBuild();
        NpcBrain* brain = SoldierRig::Build().brain;
        // Must be set before ApplyDifficulty, which multiplies the weapon's damage in place: a
        // scale of 1.5 would turn this 10 into 15.
        brain->bulletDamage = 10.0f;
        ApplyDifficulty(*brain, d, skill);
        engine.EndBuild();
        return brain;
    };
    // Even skill is the neutral point, where the brain gets the row's accuracy and reaction time
    // unchanged.
    const NpcBrain* even = brainFor(kEvenSkill);
    EXPECT_FLOAT_EQ(even->accuracy, d.accuracy);
    EXPECT_FLOAT_EQ(even->reactionDelay, d.reactionSeconds);
    EXPECT_FLOAT_EQ(even->bulletDamage, 10.0f * d.damageScale);
    EXPECT_FLOAT_EQ(even->turnDegreesPerSecond, d.turnDegreesPerSecond);
    EXPECT_EQ(even->maxShooters, d.maxShooters);

    // The two ends of the skill range, 0 and 1, have to fall on opposite sides of the even brain.
    const NpcBrain* hopeless = brainFor(0.0f);
    const NpcBrain* sharp = brainFor(1.0f);
    EXPECT_LT(hopeless->accuracy, even->accuracy);
    EXPECT_GT(sharp->accuracy, even->accuracy);
    EXPECT_GT(hopeless->reactionDelay, even->reactionDelay);
    EXPECT_LT(sharp->reactionDelay, even->reactionDelay);
    // Even the sharpest soldier keeps some delay; skill may shorten the reaction but not bring it
    // to zero.
    EXPECT_GT(sharp->reactionDelay, 0.0f);
}

} // namespace
} // namespace mordane

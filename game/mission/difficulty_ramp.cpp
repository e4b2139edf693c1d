/*
 * Turns a stage number into enemy settings and writes them into a soldier's brain. DifficultyAt
 * finds the two table rows around the stage and Between blends them field by field;
 * ApplyDifficulty then shifts reaction and accuracy by the soldier's skill. The rows must stay
 * sorted by rising stage, since the search stops at the first row that reaches the stage.
 */
#include "game/mission/difficulty_ramp.h"

#include "engine/core/math.h"
#include "kits/ai/npc_brain.h"

#include <cmath>

namespace mordane
{
namespace
{
// From a hopeless soldier (skill 0) to a sharpshooter (1): this much aim either side of the row,
// and this share of the reaction time either side.
constexpr float kSkillAccuracySway = 0.08f;
constexpr float kSkillReactionSway = 0.2f;

EnemyDifficulty Between(const EnemyDifficulty& a, const EnemyDifficulty& b, float t)
{
    auto mix = [t](float x, float y) { return LerpUnclamped(x, y, t); };
    EnemyDifficulty d{};
    d.noticeSeconds = mix(a.noticeSeconds, b.noticeSeconds);
    d.turnDegreesPerSecond = mix(a.turnDegreesPerSecond, b.turnDegreesPerSecond);
    d.reactionSeconds = mix(a.reactionSeconds, b.reactionSeconds);
    d.accuracy = mix(a.accuracy, b.accuracy);
    d.firstShotAccuracy = mix(a.firstShotAccuracy, b.firstShotAccuracy);
    d.aimSettleSeconds = mix(a.aimSettleSeconds, b.aimSettleSeconds);
    // Rounded to a whole soldier: stage 3 lies halfway between 1 and 2 shooters, and 1.5 becomes
    // 2.
    d.maxShooters = static_cast<int>(
        std::lround(mix(static_cast<float>(a.maxShooters), static_cast<float>(b.maxShooters))));
    d.damageScale = mix(a.damageScale, b.damageScale);
    d.fieldOfView = mix(a.fieldOfView, b.fieldOfView);
    d.hearingMetres = mix(a.hearingMetres, b.hearingMetres);
    return d;
}
} // namespace

EnemyDifficulty DifficultyAt(int stage)
{
    if (stage <= kDifficultyRamp.front().stage)
    {
        return kDifficultyRamp.front().enemies;
    }
    for (std::size_t i = 1; i < kDifficultyRamp.size(); ++i)
    {
        const DifficultyRow& below = kDifficultyRamp[i - 1];
        const DifficultyRow& above = kDifficultyRamp[i];
        if (stage <= above.stage)
        {
            // Stage 7 lies between rows 5 and 10, so t = 2 / 5 = 0.4 and the reaction time is 0.9
            // - 0.4 * 0.2 = 0.82 s.
            const float t =
                static_cast<float>(stage - below.stage) / static_cast<float>(above.stage - below.stage);
            return Between(below.enemies, above.enemies, t);
        }
    }
    return kDifficultyRamp.back().enemies;
}

void ApplyDifficulty(NpcBrain& brain, const EnemyDifficulty& d, float skill, float accuracyBonus)
{
    const float sway = Clamp01(skill) - kEvenSkill; // -0.5 .. 0.5
    brain.noticeSeconds = d.noticeSeconds;
    brain.turnDegreesPerSecond = d.turnDegreesPerSecond;
    // Sway reaches only half a unit, hence the factor 2: skill 1 gives 1 - 2 * 0.2 * 0.5 = 0.8 of
    // the row's time, skill 0 gives 1.2.
    brain.reactionDelay = d.reactionSeconds * (1.0f - 2.0f * kSkillReactionSway * sway);
    brain.accuracy = Clamp01(d.accuracy + 2.0f * kSkillAccuracySway * sway + accuracyBonus);
    brain.firstShotAccuracy = Clamp01(d.firstShotAccuracy + accuracyBonus);
    brain.aimSettleSeconds = d.aimSettleSeconds;
    brain.maxShooters = d.maxShooters;
    brain.bulletDamage *= d.damageScale;
    brain.fieldOfView = d.fieldOfView;
    brain.hearingRange = d.hearingMetres;
}

} // namespace mordane

#pragma once
// How hard the enemies fight, from a gentle first mission to a hard last one. Missions and
// survival waves climb the same table: mission n and wave n meet soldiers with the same hands,
// waves past the last row stay at its top, and between rows every value runs straight.
//
// A newcomer's first mission: soldiers that need most of a second to take the player in, turn
// slowly, wait before the first shot, send their first shots wide, and shoot one at a time.
#include <array>

namespace mordane
{

class NpcBrain;

struct EnemyDifficulty
{
    float noticeSeconds;        // in sight this long before a soldier not yet alerted takes the player in
    float turnDegreesPerSecond; // how fast a soldier turns
    float reactionSeconds;      // alerted and in sight, to the first shot
    float accuracy;             // the settled aim: 0 scatters by the soldier's full spread, 1 is dead on
    float firstShotAccuracy;    // the aim at a player who has just come into sight
    float aimSettleSeconds;     // from the first aim to the settled one
    int maxShooters;            // soldiers shooting at the player at once
    float damageScale;          // on the bullet damage of each enemy weapon
    float fieldOfView;          // degrees, the whole cone a soldier sees in
    float hearingMetres;        // how far off a shot alerts a soldier
};

struct DifficultyRow
{
    int stage; // the mission number, or the wave number
    EnemyDifficulty enemies;
};

// clang-format off
inline constexpr std::array<DifficultyRow, 5> kDifficultyRamp{{
    //       notice  turn  reaction  aim   first aim  settle  shooters  damage  view  hearing
    { 1, {   0.9f,   110,   1.2f,   0.35f,   0.0f,    3.0f,     1,     0.6f,   100,   20 }},
    { 5, {   0.6f,   160,   0.9f,   0.45f,   0.1f,    3.0f,     2,     0.7f,   110,   25 }},
    {10, {   0.4f,   220,   0.7f,   0.55f,   0.15f,   3.0f,     3,     0.8f,   120,   30 }},
    {15, {   0.25f,  280,   0.5f,   0.62f,   0.2f,    3.0f,     3,     0.85f,  130,   35 }},
    {20, {   0.15f,  360,   0.4f,   0.7f,    0.25f,   3.0f,     4,     0.9f,   140,   40 }},
}};
// clang-format on

// The soldiers of mission `stage` or of wave `stage` (below 1 counts as 1).
EnemyDifficulty DifficultyAt(int stage);

// A layout's word on one soldier (0..1); this one sways nothing.
inline constexpr float kEvenSkill = 0.5f;

// Tunes a soldier's brain before its first frame, once (it scales the damage its weapon gave it).
// `skill` sways the accuracy and the reaction a little about the row; `accuracyBonus` is the
// weapon's own (a sniper's rifle aims truer than a shotgun).
void ApplyDifficulty(NpcBrain& brain, const EnemyDifficulty& difficulty, float skill = kEvenSkill,
                     float accuracyBonus = 0.0f);

} // namespace mordane

#pragma once
// An enemy soldier (tag "Flesh"): the AI kit's stock soldier with its brain tuned from a spec,
// an enemy marker on the minimap, its squad, and its patrol route as PatrolNode markers. The held
// gun is the child "EnemyGun" (NpcBrain::gunObject), the object the game's weapon drop hides.
#include "engine/core/math.h"
#include "game/mission/difficulty_ramp.h"

#include <optional>
#include <string>
#include <vector>

namespace mordane
{

class GameObject;

inline constexpr const char* kEnemyTemplatePath = "Enemies/Soldier";
// The same soldier, alerted from the start and always heading for the player: survival waves.
inline constexpr const char* kSurvivalEnemyTemplatePath = "Enemies/SurvivalSoldier";

struct EnemySpec
{
    Vector3 position{0.0f};
    float yawDegrees = 0.0f; // 0 faces +Z, 90 faces +X
    // 0 hopeless .. 1 sharpshooter: sets accuracy and reaction time, or with a difficulty sways
    // them a little about it.
    float skill = 0.3f;
    // The mission's or the wave's difficulty, which then decides how the soldier fights.
    std::optional<EnemyDifficulty> difficulty;
    // The store's enemy weapon words: pistol, smg, rifle, shotgun, sniper, lmg.
    std::string weapon = "rifle";
    // World positions walked in order and round again; empty: it holds its post.
    std::vector<Vector3> patrol;
    // Enemies with the same non-zero squad alert each other.
    int squad = 0;
    float hitPoints = 100.0f;
    bool huntPlayer = false;
};

// Accuracy and reaction seconds for a skill in 0..1.
float EnemyAccuracyForSkill(float skill);
float EnemyReactionForSkill(float skill);

// Builds the enemy at the pose it is given (and its patrol route beside it, as a separate object).
// An unknown weapon word is logged and the rifle is used.
GameObject* BuildEnemy(const EnemySpec& spec);
// Registers the default soldier under kEnemyTemplatePath and the hunting one under
// kSurvivalEnemyTemplatePath (each built at the origin; Instantiate places it).
void RegisterEnemyTemplates();

} // namespace mordane

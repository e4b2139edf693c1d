/*
 * Turns an EnemySpec into a soldier ready to place in a level. The soldier rig supplies the body
 * and brain, and the builder then fills in the brain from three sources: the weapon's table row,
 * the spec's skill and, if given, its difficulty. Their order matters, because later writes
 * replace earlier ones. Patrol points become marker objects outside the soldier, which the brain
 * refers to in walking order. The two registered templates build from a default spec and differ
 * only in whether the soldier hunts the player.
 */
#include "content/templates/enemy_template.h"

#include "content/templates/template_parts.h"
#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/log/log.h"
#include "kits/ai/npc_brain.h"
#include "game/world/patrol_node.h"
#include "kits/ai/soldier_rig.h"
#include "kits/ai/squad_member.h"
#include "kits/minimap/map_marker.h"

#include <array>
#include <string_view>

namespace mordane
{
namespace
{
using template_parts::BuildScope;

// How each enemy weapon handles in the soldier's hands.
struct EnemyWeaponStats
{
    // Compared exactly, case included, with the spec's weapon word.
    std::string_view word;
    const char* shotClip;
    float fireRate; // shots a second inside a burst
    int burstShots;
    float burstPauseSeconds;
    float damage; // a bullet
    float preferredDistance;
    float sightRange;
    float accuracyBonus; // added to the skill's accuracy
};

constexpr std::array<EnemyWeaponStats, 6> kEnemyWeapons{{
    {"pistol", clips::kShotPistol, 2.5f, 2, 1.0f, 7.0f, 9.0f, 40.0f, 0.0f},
    {"smg", clips::kShotSmg, 9.0f, 5, 1.1f, 4.0f, 9.0f, 40.0f, -0.05f},
    {"rifle", clips::kShotRifle, 6.0f, 3, 0.9f, 6.0f, 14.0f, 50.0f, 0.0f},
    {"shotgun", clips::kShotShotgun, 1.2f, 1, 1.2f, 14.0f, 7.0f, 35.0f, -0.1f},
    {"sniper", clips::kShotSniper, 0.6f, 1, 2.2f, 22.0f, 25.0f, 75.0f, 0.15f},
    {"lmg", clips::kShotLmg, 10.0f, 8, 1.5f, 4.0f, 15.0f, 50.0f, -0.05f},
}};
// Index of the rifle row above, used as the fallback; keep it in step if rows are added or moved.
constexpr std::size_t kRifle = 2;

constexpr float kLeastAccuracy = 0.3f;
constexpr float kMostAccuracy = 0.92f;
constexpr float kSlowestReactionSeconds = 1.1f;
constexpr float kFastestReactionSeconds = 0.35f;

const EnemyWeaponStats& WeaponFor(const std::string& word)
{
    for (const EnemyWeaponStats& w : kEnemyWeapons)
    {
        if (w.word == word)
        {
            return w;
        }
    }
    Log::Warning("enemy template: unknown weapon \"" + word + "\", the soldier carries a rifle");
    return kEnemyWeapons[kRifle];
}

void BuildPatrolRoute(NpcBrain& brain, const std::vector<Vector3>& points, const std::string& enemyName)
{
    if (points.empty())
    {
        return;
    }
    // Not under the soldier: the nodes stay put while it walks.
    GameObject* route = GameObject::Create("Patrol Route (" + enemyName + ")");
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        GameObject* node = GameObject::Create("Patrol Node " + std::to_string(i), &route->transform());
        // A world position, so the points are used exactly as the spec gives them.
        node->transform().SetPosition(points[i]);
        node->AddComponent<Patrol_Node>();
        brain.patrolNodes.emplace_back(&node->transform());
    }
}
} // namespace

// Expects a skill already limited to 0..1. Skill 0.3 gives 0.3 + 0.3 * 0.62 = 0.486.
float EnemyAccuracyForSkill(float skill)
{
    return Lerp(kLeastAccuracy, kMostAccuracy, skill);
}

// Runs from slow to fast, so the delay shrinks as skill grows: skill 0.3 gives 1.1 - 0.3 * 0.75 =
// 0.875 seconds.
float EnemyReactionForSkill(float skill)
{
    return Lerp(kSlowestReactionSeconds, kFastestReactionSeconds, skill);
}

GameObject* BuildEnemy(const EnemySpec& spec)
{
    BuildScope scope;
    SoldierRig rig = SoldierRig::Build("Soldier");
    GameObject* root = rig.root;
    root->transform().SetPositionAndRotation(spec.position, Euler(0.0f, spec.yawDegrees, 0.0f));

    const EnemyWeaponStats& weapon = WeaponFor(spec.weapon);
    NpcBrain& brain = *rig.brain;
    brain.hitPoints = spec.hitPoints;
    const float skill = Clamp01(spec.skill);
    // Clamped again because the weapon's bonus can leave the range: a sniper at skill 1 would
    // reach 0.92 + 0.15 = 1.07.
    brain.accuracy = Clamp01(EnemyAccuracyForSkill(skill) + weapon.accuracyBonus);
    brain.reactionDelay = EnemyReactionForSkill(skill);
    brain.fireRate = weapon.fireRate;
    brain.burstShots = weapon.burstShots;
    brain.burstPauseSeconds = weapon.burstPauseSeconds;
    brain.bulletDamage = weapon.damage;
    // Comes after the values above so that the difficulty can override them, and before the
    // distances, sight and sound below, which therefore always come from the weapon.
    if (spec.difficulty)
    {
        ApplyDifficulty(brain, *spec.difficulty, skill, weapon.accuracyBonus);
    }
    brain.preferredDistance = weapon.preferredDistance;
    brain.sightRange = weapon.sightRange;
    brain.shotClip = weapon.shotClip;
    brain.huntPlayer = spec.huntPlayer;

    root->AddComponent<MapMarker>(MarkerKind::Enemy);
    // Squad 0 means none, so such a soldier gets no SquadMember at all.
    if (spec.squad != 0)
    {
        root->AddComponent<SquadMember>()->squadId = spec.squad;
    }
    BuildPatrolRoute(brain, spec.patrol, root->name);
    return root;
}

void RegisterEnemyTemplates()
{
    // Register takes a builder without arguments, so the lambda supplies a default spec.
    Resources::Register(kEnemyTemplatePath, [] { return BuildEnemy(EnemySpec{}); });
    Resources::Register(kSurvivalEnemyTemplatePath,
                        []
                        {
                            EnemySpec spec;
                            spec.huntPlayer = true;
                            return BuildEnemy(spec);
                        });
}

} // namespace mordane

#pragma once
// The stock enemy soldier the kit's brain expects: a root (tag "Flesh", walking capsule on the
// "Ignore Raycast" layer so the player's shots pass to the body parts) with the brain and an
// audio source for its shots; under it a "Model" pivot at the feet (it tips over on death)
// carrying the body parts on the NPC damage layer, each with its collider and NpcBodyPart (the
// head takes double), and the held gun "EnemyGun" with its muzzle and flash. Templates add the
// game's pieces (map marker, squad, patrol route, weapon stats) on top.
#include "engine/core/math.h"

#include <string>

namespace mordane
{

class CharacterController;
class GameObject;
class NpcBrain;
class Transform;

struct SoldierRig
{
    static constexpr float kHeightMetres = 1.8f;
    static constexpr float kRadiusMetres = 0.35f;
    static constexpr float kEyeHeightMetres = 1.6f;
    static constexpr float kHeadMultiplier = 2.0f;
    static constexpr float kBodyMultiplier = 1.0f;
    static constexpr float kLegMultiplier = 0.75f;
    static constexpr const char* kGunName = "EnemyGun";
    static constexpr const char* kModelName = "Model";

    GameObject* root = nullptr;
    NpcBrain* brain = nullptr;
    CharacterController* controller = nullptr;
    GameObject* gun = nullptr;
    Transform* muzzle = nullptr;

    // Builds one at the origin facing +Z; call inside a build (a template or a scene) so the
    // caller can set the brain's fields before anything wakes.
    static SoldierRig Build(const std::string& name = "Soldier");
};

} // namespace mordane

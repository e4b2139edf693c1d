#pragma once
// Tags and layers the combat AI kit and the game agree on, spelled once. The player's and the
// main camera's tags are the engine's (engine/core/tags.h).
#include "engine/physics/physics_layers.h"

namespace mordane::ai
{

// On the enemy's root only: the mission controller counts enemies by it.
inline constexpr const char* kEnemyTag = "Flesh";

// The enemy's walking capsule sits on "Ignore Raycast": the player's shots pass through it to
// the layer-13 body parts inside.
inline constexpr int kMoverLayer = layers::kIgnoreRaycast;
inline constexpr int kBodyPartLayer = layers::kNpcDamage;

// What blocks an enemy's view and hides a cover point: everything but characters.
inline constexpr LayerMask kSightBlockers =
    kDefaultRaycastLayers & ~LayerBit(layers::kNpcDamage) & ~LayerBit(layers::kPlayer);
// What an enemy bullet can hit: the world, the player, NPC body parts (its own are skipped).
inline constexpr LayerMask kBulletLayers = kDefaultRaycastLayers;

} // namespace mordane::ai

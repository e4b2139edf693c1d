#pragma once
// The four explodable objective targets the mission controller puts on its target spawners, and
// the effect pieces their explosions throw about. Each target's root (tag "Explodeable", layer 0)
// stands on its spawn point, carries the whole look as mesh renderers on itself (so switching
// them off hides it), one box collider, the ExplodeableObject with its health bar, the BoomBox
// and a target marker for the minimap. The health bar is a fill image on a dormant canvas (the UI
// has no world-space canvas) mirrored by a crossed pair of mesh bars floating over the target.
#include <array>

namespace mordane
{

class GameObject;

inline constexpr const char* kRocketTargetPath = "Targets/Rocket";
inline constexpr const char* k25mmTargetPath = "Targets/25mm";
inline constexpr const char* kRadarTargetPath = "Targets/Radar";
inline constexpr const char* kTruckTargetPath = "Targets/Truck";
// In the order of the mission controller's spawner kinds (its `explodeables`).
inline constexpr std::array<const char*, 4> kTargetTemplatePaths = {kRocketTargetPath, k25mmTargetPath,
                                                                    kRadarTargetPath, kTruckTargetPath};

// What the explosions spawn.
inline constexpr const char* kTargetExplosionPath = "Targets/Effects/Explosion";
inline constexpr const char* kTargetEmbersPath = "Targets/Effects/Embers";
inline constexpr const char* kTargetFlashPath = "Targets/Effects/Flash";
inline constexpr const char* kTargetSmokePath = "Targets/Effects/Smoke";
inline constexpr const char* kWreckHullPath = "Targets/Wreck/Hull";
inline constexpr const char* kWreckPlatePath = "Targets/Wreck/Plate";
inline constexpr const char* kWreckTubePath = "Targets/Wreck/Tube";
inline constexpr const char* kWreckWheelPath = "Targets/Wreck/Wheel";
inline constexpr const char* kWreckDishPath = "Targets/Wreck/Dish";
inline constexpr const char* kShrapnelShardPath = "Targets/Shrapnel/Shard";
inline constexpr const char* kShrapnelPlatePath = "Targets/Shrapnel/Plate";
inline constexpr const char* kShrapnelChunkPath = "Targets/Shrapnel/Chunk";

// How far each target reaches from its spawn point, in metres, on the ground plane.
inline constexpr float kRocketFootprintMetres = 1.5f;
inline constexpr float k25mmFootprintMetres = 1.5f;
inline constexpr float kRadarFootprintMetres = 2.0f;
inline constexpr float kTruckFootprintMetres = 3.5f;

// A rocket lying on a wheeled launcher rail, nose up.
GameObject* BuildRocketTarget();
// A twin-barrel 25 mm anti-aircraft gun on a round base plate.
GameObject* Build25mmTarget();
// A radar dish on a mast over its equipment cabin.
GameObject* BuildRadarTarget();
// A six-wheeled military truck with a canvas-covered cargo bed.
GameObject* BuildTruckTarget();

// A fireball with sparks (and, by chance, embers); removes itself when its particles are done.
GameObject* BuildTargetExplosion();
GameObject* BuildTargetEmbers();
// The blast's flash: a bright point light fading out.
GameObject* BuildTargetFlash();
// A rising column of smoke over flickering flames, for several seconds.
GameObject* BuildTargetSmoke();

// Registers the targets and everything their explosions spawn (their BoomBoxes look the effect
// templates up when a target is built).
void RegisterTargetTemplates();

} // namespace mordane

#pragma once
// The player: the root (tag tags::kPlayer, layer 11) with its capsule, motor and vitals; the camera
// rig and main camera; "FPS Weapons" with the rack and its thirteen weapons (0 the knife, 1..11
// the store weapons, 12 the grenade), each with a view model; the visible body "Player Character
// Model"; and a small overlay canvas with the four screen-edge hit flashes.
#include "engine/core/math.h"
#include "kits/fps/weapon_stats.h"

#include <array>
#include <cstddef>
#include <string>

namespace mordane
{

class GameObject;
class Transform;

// One store weapon as the rack needs it: the slot's name and what the gun fires by. Content
// fills these from the store list.
struct PlayerWeaponStats
{
    std::string name;
    WeaponStats stats;
};

inline constexpr std::size_t kStoreWeaponSlots = 11;
using PlayerWeaponList = std::array<PlayerWeaponStats, kStoreWeaponSlots>;

inline constexpr const char* kPlayerTemplatePath = "Player";
// Clips of reserve ammo each store weapon starts a level with, besides the full clip in it.
inline constexpr int kStartingSpareClips = 4;

// Builds the player at the origin facing +Z, store weapons in slots 1..11 from `weapons`. The
// knife and weapon 1 start owned, the rest for the level controller to mark; the grenade starts
// with no throws (the level sets its ammo from the profile).
GameObject* BuildPlayer(const PlayerWeaponList& weapons);
// Registers BuildPlayer with these weapons under kPlayerTemplatePath.
void RegisterPlayerTemplate(const PlayerWeaponList& weapons);
// The first-person model of a weapon kind (weapon_kinds) under `model`, its parts drawn in the
// held-weapon layer; returns where its muzzle is.
Vector3 BuildWeaponModel(Transform& model, const std::string& kind);
// Plain stand-in stats, for tests and for a run without the store list.
PlayerWeaponList DefaultPlayerWeapons();

} // namespace mordane

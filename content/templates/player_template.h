#pragma once
// The player: the root (tag tags::kPlayer, layer 11) with its capsule, motor and vitals; the camera
// rig and main camera; "FPS Weapons" with the rack and its thirteen weapons (0 the knife, 1..11
// the store weapons, 12 the grenade), each with a view model; the visible body "Player Character
// Model"; and a small overlay canvas with the four screen-edge hit flashes.
#include "engine/core/math.h"

#include <array>
#include <cstddef>
#include <string>

namespace mordane
{

class GameObject;

// One store weapon as the rack needs it; content fills these from the store list.
struct PlayerWeaponStats
{
    std::string name;
    float damage = 10.0f;    // a ray (a pellet); the blast at its centre for a launcher
    float fireRate = 1.0f;   // shots a second
    int clip = 1;            // rounds a clip
    float reloadTime = 1.0f; // seconds
    float spread = 1.0f;     // degrees, half-angle from the hip
    float range = 50.0f;     // metres
    int projectiles = 1;     // rays a shot
    bool automatic = false;
    std::string kind = "pistol"; // pistol, smg, rifle, shotgun, sniper, lmg, launcher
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
// Plain stand-in stats, for tests and for a run without the store list.
PlayerWeaponList DefaultPlayerWeapons();

} // namespace mordane

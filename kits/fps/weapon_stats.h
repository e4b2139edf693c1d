#pragma once
// What a weapon fires by: one record from the store list to the gun in hand. The store file fills
// it, the player template hands it to each rack slot, and the weapon unit reads it.
#include <string>

namespace mordane
{

// weaponKind texts.
namespace weapon_kinds
{
inline constexpr const char* kPistol = "pistol";
inline constexpr const char* kSmg = "smg";
inline constexpr const char* kRifle = "rifle";
inline constexpr const char* kShotgun = "shotgun";
inline constexpr const char* kSniper = "sniper";
inline constexpr const char* kLmg = "lmg";
inline constexpr const char* kLauncher = "launcher";
inline constexpr const char* kMelee = "melee";
inline constexpr const char* kGrenade = "grenade";
} // namespace weapon_kinds

struct WeaponStats
{
    float damage = 10.0f;    // a ray (a pellet for the shotgun); the blast at its centre for the
                             // launcher and the grenade
    float fireRate = 1.0f;   // shots (swings, throws) a second
    int bulletsPerClip = 1;  // rounds a clip
    float reloadTime = 1.0f; // seconds
    float spread = 1.0f;     // half-angle of the cone in degrees, from the hip
    float range = 50.0f;     // metres
    int projectileCount = 1; // rays a shot
    bool automatic = false;  // keeps firing while the trigger is held
    std::string weaponKind = weapon_kinds::kPistol;
};

} // namespace mordane

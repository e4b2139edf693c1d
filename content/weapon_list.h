#pragma once
// The store list: the eleven weapons of the weapon shop in shop order. A weapon's number (store
// index + 1) is also its slot in the player's weapon rack, so the shop and the rack read the same
// file, content/store/weapons.json.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/load_result.h"
#include "kits/fps/weapon_stats.h"

namespace mordane
{

// The kinds a store weapon's "model" may name; a bad value's message lists them in this order.
inline constexpr std::array<std::string_view, 7> kWeaponModelNames = {
    weapon_kinds::kPistol, weapon_kinds::kSmg, weapon_kinds::kRifle,   weapon_kinds::kShotgun,
    weapon_kinds::kSniper, weapon_kinds::kLmg, weapon_kinds::kLauncher};
inline constexpr std::size_t kStoreWeaponCount = 11;
inline constexpr std::string_view kWeaponListFile = "store/weapons.json";

// One weapon of the list. The file's keys keep their units in their names and map onto the
// gun's record: "clipSize" is bulletsPerClip, "reloadSeconds" reloadTime, "spreadDegrees"
// spread (the half-angle of the cone shots scatter in), "shotsPerTrigger" projectileCount
// (pellets a pull), "rangeMetres" range, and "model" weaponKind, the first-person model the
// weapon is shown with.
struct StoreWeapon
{
    std::string name;
    int price = 0; // cash; the first weapon is owned from the start
    WeaponStats stats;
};

struct WeaponList
{
    std::vector<StoreWeapon> weapons; // store index order
    std::string sourceFile;
};

// Fill amounts (0..1) of the shop's four stat bars, each against the best weapon of the list:
// damage a pull, shots a second, rounds a clip, and reload speed (the quickest reload fills it).
struct WeaponStatBars
{
    float damage = 0.0f;
    float fireRate = 0.0f;
    float clipSize = 0.0f;
    float reloadTime = 0.0f;
};

// Exactly kStoreWeaponCount weapons, names unique, every value in range.
LoadResult<WeaponList> LoadWeaponList(const std::filesystem::path& path);
LoadResult<WeaponList> ParseWeaponList(std::string_view text, std::string fileName);

WeaponStatBars ShopStatBars(const WeaponList& list, std::size_t storeIndex);

} // namespace mordane

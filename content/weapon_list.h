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

namespace mordane
{

// The first-person model the weapon is shown with.
enum class WeaponModel
{
    Pistol,
    Smg,
    Rifle,
    Shotgun,
    Sniper,
    Lmg,
    Launcher,
};

inline constexpr std::array<std::string_view, 7> kWeaponModelNames = {"pistol", "smg", "rifle",   "shotgun",
                                                                      "sniper", "lmg", "launcher"};
inline constexpr std::size_t kStoreWeaponCount = 11;
inline constexpr std::string_view kWeaponListFile = "store/weapons.json";

struct StoreWeapon
{
    std::string name;
    int price = 0;         // cash; the first weapon is owned from the start
    float damage = 10.0f;  // hit points per shot (per pellet for a shotgun)
    float fireRate = 1.0f; // shots per second
    int clipSize = 1;
    float reloadSeconds = 1.0f;
    float spreadDegrees = 0.0f; // half-angle of the cone shots scatter in
    int shotsPerTrigger = 1;    // pellets a pull
    bool automatic = false;     // keeps firing while the trigger is held
    float rangeMetres = 50.0f;
    WeaponModel model = WeaponModel::Pistol;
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

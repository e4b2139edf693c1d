/*
 * Turns the store's JSON into a WeaponList and measures one weapon of such a list against the rest
 * for the shop's bars. Loading from a file and parsing from text differ only in how the
 * JsonDocument is made; both then go through ReadList, which calls ReadWeapon for each element, so
 * the same checks apply either way. The lower limits set there matter later: they keep the
 * divisors in ShopStatBars above zero for a list that was read here.
 */
#include "content/weapon_list.h"

#include <algorithm>
#include <cassert>

#include "content/json_reader.h"

namespace mordane
{
namespace
{

constexpr int kMaxPrice = 1000000;
constexpr float kMaxDamage = 10000.0f;
constexpr float kMaxFireRate = 30.0f;
constexpr int kMaxClip = 500;
constexpr float kMaxReloadSeconds = 20.0f;
constexpr float kMaxSpreadDegrees = 45.0f;
constexpr int kMaxShotsPerTrigger = 20;
constexpr float kMaxRangeMetres = 2000.0f;

StoreWeapon ReadWeapon(const JsonField& field)
{
    const JsonObject object =
        field.Object({"name", "price", "damage", "fireRate", "clipSize", "reloadSeconds", "spreadDegrees",
                      "shotsPerTrigger", "automatic", "rangeMetres", "model"});
    StoreWeapon weapon;
    weapon.name = object.Required("name").String();
    weapon.price = object.Required("price").Integer(0, kMaxPrice);
    WeaponStats& stats = weapon.stats;
    stats.damage = object.Required("damage").Number(0.0f, kMaxDamage);
    // The range passed to Number starts at 0, so a damage of exactly 0 needs its own check.
    if (stats.damage <= 0.0f)
    {
        object.Required("damage").FailExpected("a number above 0");
    }
    stats.fireRate = object.Required("fireRate").Number(0.05f, kMaxFireRate);
    stats.bulletsPerClip = object.Required("clipSize").Integer(1, kMaxClip);
    stats.reloadTime = object.Required("reloadSeconds").Number(0.1f, kMaxReloadSeconds);
    stats.spread = object.Required("spreadDegrees").Number(0.0f, kMaxSpreadDegrees);
    // Without this key, projectileCount keeps the default that WeaponStats gives it.
    if (const auto shots = object.Optional("shotsPerTrigger"))
    {
        stats.projectileCount = shots->Integer(1, kMaxShotsPerTrigger);
    }
    stats.automatic = object.Required("automatic").Boolean();
    stats.range = object.Required("rangeMetres").Number(1.0f, kMaxRangeMetres);
    // OneOf's result is the index of the matching name, so it must be given the same array that is
    // indexed here.
    stats.weaponKind =
        kWeaponModelNames[static_cast<std::size_t>(object.Required("model").OneOf(kWeaponModelNames))];
    return weapon;
}

WeaponList ReadList(const JsonDocument& document)
{
    const JsonObject root = document.Root().Object({"weapons"});
    const JsonField list = root.Required("weapons");
    const std::vector<JsonField> elements = list.Elements();
    if (elements.size() != kStoreWeaponCount)
    {
        list.Fail("expected " + std::to_string(kStoreWeaponCount) + " weapons (one a rack slot), got " +
                  std::to_string(elements.size()));
    }
    WeaponList weapons;
    for (const JsonField& element : elements)
    {
        StoreWeapon weapon = ReadWeapon(element);
        // Compares with the weapons already stored, so the error points at the later of two equal
        // names. The match is exact: "Rifle" and "rifle" count as different.
        for (const StoreWeapon& earlier : weapons.weapons)
        {
            if (earlier.name == weapon.name)
            {
                JsonObject(element).Required("name").Fail("the name \"" + weapon.name +
                                                          "\" is given to two weapons");
            }
        }
        weapons.weapons.push_back(std::move(weapon));
    }
    weapons.sourceFile = document.FileName();
    return weapons;
}

// Counts every pellet as a hit: 12 damage with 8 projectiles gives 96.
float DamagePerPull(const StoreWeapon& weapon)
{
    return weapon.stats.damage * static_cast<float>(weapon.stats.projectileCount);
}

} // namespace

LoadResult<WeaponList> LoadWeaponList(const std::filesystem::path& path)
{
    return ReadContent<WeaponList>([&] { return ReadList(JsonDocument::FromFile(path)); });
}

LoadResult<WeaponList> ParseWeaponList(std::string_view text, std::string fileName)
{
    return ReadContent<WeaponList>([&]
                                   { return ReadList(JsonDocument::FromText(text, std::move(fileName))); });
}

// storeIndex counts from 0 and must be below the list's size, which also rules out an empty list
// before front() is read.
WeaponStatBars ShopStatBars(const WeaponList& list, std::size_t storeIndex)
{
    assert(storeIndex < list.weapons.size());
    float damage = 0.0f;
    float rate = 0.0f;
    int clip = 0;
    // Starts from a real weapon, as a minimum started at 0 would stay 0.
    float quickestReload = list.weapons.front().stats.reloadTime;
    for (const StoreWeapon& weapon : list.weapons)
    {
        damage = std::max(damage, DamagePerPull(weapon));
        rate = std::max(rate, weapon.stats.fireRate);
        clip = std::max(clip, weapon.stats.bulletsPerClip);
        quickestReload = std::min(quickestReload, weapon.stats.reloadTime);
    }
    const WeaponStats& shown = list.weapons[storeIndex].stats;
    // Reload is divided the other way round because less is better: with a quickest reload of 1.5
    // s, a weapon taking 3 s fills half its bar.
    return {DamagePerPull(list.weapons[storeIndex]) / damage, shown.fireRate / rate,
            static_cast<float>(shown.bulletsPerClip) / static_cast<float>(clip),
            quickestReload / shown.reloadTime};
}

} // namespace mordane

#pragma once
// Props and pickups the levels place: the explosive barrel, the breakable crate, the mine, the
// three objective items (the created object is named like its template with "(Clone)" after it,
// which is what the pickup hook looks for) and the health and ammo pickups. Every template's root
// stands on its position (the base of the thing); the damageable body is a child at its middle.
namespace mordane
{

class GameObject;

inline constexpr const char* kExplosiveBarrelPath = "Props/ExplosiveBarrel";
inline constexpr const char* kBreakableCratePath = "Props/BreakableCrate";
inline constexpr const char* kMinePath = "Props/Mine";
inline constexpr const char* kBriefcaseItemPath = "Birefcase Silver";
inline constexpr const char* kFileItemPath = "File";
inline constexpr const char* kNewspaperItemPath = "Newspaper";
inline constexpr const char* kHealthPickupPath = "Pickups/Health";
inline constexpr const char* kAmmoPickupPath = "Pickups/Ammo";

GameObject* BuildExplosiveBarrel();
GameObject* BuildBreakableCrate();
GameObject* BuildMine();
GameObject* BuildBriefcaseItem();
GameObject* BuildFileItem();
GameObject* BuildNewspaperItem();
GameObject* BuildHealthPickup();
GameObject* BuildAmmoPickup();

void RegisterPropTemplates();

} // namespace mordane

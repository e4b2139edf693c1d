/*
 * Derives a sprite name from each store weapon's kind, keeping list order, and copies the names of
 * the loaded list into the shared Constants record, so the game data must be loaded before
 * FillWeaponPictures runs.
 */
#include "content/weapon_pictures.h"

#include "content/game_content.h"
#include "game/state/constants.h"
#include "kits/fps/weapon_stats.h"

namespace mordane
{

namespace
{
// The picture of each model; the machine gun borrows the rifle's outline.
std::string PictureOf(const std::string& kind)
{
    return kind == weapon_kinds::kLmg ? "weapon_rifle" : "weapon_" + kind;
}
} // namespace

std::vector<std::string> WeaponPictures(const WeaponList& list)
{
    std::vector<std::string> pictures;
    for (const StoreWeapon& w : list.weapons)
    {
        pictures.push_back(PictureOf(w.stats.weaponKind));
    }
    return pictures;
}

std::vector<std::string> WeaponPictures()
{
    return WeaponPictures(LoadedGameData().weapons);
}

void FillWeaponPictures()
{
    const std::vector<std::string> pictures = WeaponPictures();
    for (std::size_t i = 0; i < Constants::Get().gunsImagesArray.size(); ++i)
    {
        // Slots past the last weapon are emptied, so no older name lingers; pictures beyond the
        // array's size are dropped.
        Constants::Get().gunsImagesArray[i] = i < pictures.size() ? pictures[i] : std::string();
    }
}

} // namespace mordane

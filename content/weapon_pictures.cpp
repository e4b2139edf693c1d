#include "content/weapon_pictures.h"

#include "content/game_content.h"
#include "game/state/constants.h"

namespace mordane
{

namespace
{
// The picture of each model; the machine gun borrows the rifle's outline.
std::string PictureOf(WeaponModel model)
{
    return model == WeaponModel::Lmg ? "weapon_rifle"
                                     : "weapon_" + std::string(kWeaponModelNames[static_cast<std::size_t>(model)]);
}
} // namespace

std::vector<std::string> WeaponPictures()
{
    std::vector<std::string> pictures;
    for (const StoreWeapon& w : LoadedGameData().weapons.weapons)
    {
        pictures.push_back(PictureOf(w.model));
    }
    return pictures;
}

void FillWeaponPictures()
{
    const std::vector<std::string> pictures = WeaponPictures();
    for (std::size_t i = 0; i < Constants::Get().gunsImagesArray.size(); ++i)
    {
        Constants::Get().gunsImagesArray[i] = i < pictures.size() ? pictures[i] : std::string();
    }
}

} // namespace mordane

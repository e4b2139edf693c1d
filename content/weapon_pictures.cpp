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

void FillWeaponPictures()
{
    const WeaponList& list = LoadedGameData().weapons;
    for (std::size_t i = 0; i < Constants::gunsImagesArray.size(); ++i)
    {
        Constants::gunsImagesArray[i] =
            i < list.weapons.size() ? PictureOf(list.weapons[i].model) : std::string();
    }
}

} // namespace mordane

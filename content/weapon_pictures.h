#pragma once
// The weapon pictures the selection screen hands to the level through the game state record:
// one sprite name a store weapon, in store order.
#include <string>
#include <vector>

namespace mordane
{

struct WeaponList;

// The sprite names of the loaded store list, store order.
std::vector<std::string> WeaponPictures();
// The same for any list.
std::vector<std::string> WeaponPictures(const WeaponList& list);

// Copies the pictures into Constants::Get().gunsImagesArray, as the selection screen does when it opens.
void FillWeaponPictures();

} // namespace mordane

#pragma once
// The way from the main menu into the weapon shop ("Menus/Inventory"). A build without the shop
// opens the mode menu in its place (the shop leads there anyway), and says so once.
namespace mordane
{

void OpenWeaponShop();

} // namespace mordane

#pragma once
// The weapon shop "Menus/Inventory": a turning 3D preview of the shown weapon, its name and four
// stat bars, price, lock and buy, the primary and secondary choices, the thumbnail strip with its
// highlight frame, cash, grenades and medikits with their shops, and the way back or on to play.
namespace mordane
{

class GameObject;
struct WeaponList;

GameObject* BuildInventoryMenu(const WeaponList& weapons);
void RegisterInventoryMenuTemplate(const WeaponList& weapons);

} // namespace mordane

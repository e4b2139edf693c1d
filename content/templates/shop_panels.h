#pragma once
// The grenade and medikit shops: "Menus/GranadePanel" (root tag "GranadeMenu") and
// "Menus/MedikitPanel" ("MedikitMenu"), each a window over whatever is shown with the cash and
// the count, one buy button a pack named after its operation and price ("BuyGranades(2500)",
// "BuyMedikits(1500)", ...), the close button ("HideGranadeMenu", "HideMedikitMenu") and a
// hidden message panel.
namespace mordane
{

class GameObject;

void RegisterShopPanelTemplates();
GameObject* BuildGranadePanel();
GameObject* BuildMedikitPanel();

} // namespace mordane

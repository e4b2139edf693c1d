#pragma once
// The way back to the main menu ("Menus/MainMenu"), from the boot and the mode menu's back
// button. While the menu scene has no main menu of its own (it comes with the weapon shop it
// leads to), the mode menu stands in for it, so the menus still lead into every level.
namespace mordane
{

void OpenMainMenu();

} // namespace mordane

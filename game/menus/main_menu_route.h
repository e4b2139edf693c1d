#pragma once
// The way back to the main menu ("Menus/MainMenu"), from the boot and the mode menu's back
// button. A build without the main menu opens the mode menu in its place, so the menus still
// lead into every level.
namespace mordane
{

void OpenMainMenu();

} // namespace mordane

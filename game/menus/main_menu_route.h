#pragma once
// The way back to the main menu ("Menus/MainMenu"), from the boot and the mode menu's back
// button: one place that names it.
namespace mordane
{

void OpenMainMenu();

} // namespace mordane

#pragma once
// The settings panel template "Menus/SettingsMenu" (root tag "SettingsMenu"): a window over
// whatever is shown with the graphics quality buttons "SetQuality(0)".."SetQuality(5)", the "Volume"
// slider (master volume), the "Music" slider (the menu music's volume) and "Close".
namespace mordane
{

class GameObject;

void RegisterSettingsMenuTemplate();
GameObject* BuildSettingsMenu();

} // namespace mordane

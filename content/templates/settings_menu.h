#pragma once
// The settings panel template "Menus/SettingsMenu" (root tag "SettingsMenu"): a window over
// whatever is shown, dimming it and taking its presses, with the tabs "ShowPage(0)".."ShowPage(2)"
// and "Close". GAME: the look ("StepSensitivity(1)", "ToggleInvertY", "StepFieldOfView(-1)", their
// sliders), the "Volume" slider (master volume) and the "Music" slider (the menu music's volume).
// DISPLAY: the quality buttons "SetQuality(0)".."SetQuality(5)", "ToggleFullscreen" and
// "StepWindowSize(1)". KEYS: "Rebind(Jump)" and the like for every control, "ResetBindings", and
// the question's "SwapBinding" and "CancelBinding".
namespace mordane
{

class GameObject;

void RegisterSettingsMenuTemplate();
GameObject* BuildSettingsMenu();

} // namespace mordane

#pragma once
// The sky screens over a 3D stage of their own, seen through the menu scene's camera:
// "Menu/VahicleSelectionSky" (root tag "VahicleSelection"), the squad's chopper turning on a
// turntable with the arrows to pick another, and "Menu/LevelSelectionSky" (root tag
// "ModeSelection"), the level wheel (tagged "LevelSelection") over the twelve level buttons
// "SelectLevelSky(1)" ... "SelectLevelSky(12)".
namespace mordane
{

class GameObject;

GameObject* BuildVahicleSelectionSky();
GameObject* BuildLevelSelectionSky();

} // namespace mordane

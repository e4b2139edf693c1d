#pragma once
// The in-level HUD: a canvas tagged "HudMenu" carrying the HudMenuListener. Every control is a
// button named after the operation it calls ("PauseGame", "ShowGranadesMenu", "ShowMedikitMenu",
// "ConsumeAndUpdateMedikitStatus", "MoreOptions", "WatchVideoButton", and "ThrowGrenade", the
// weapon rack's off-hand throw), with the grenade and medikit counters, the message dialogue, the health bar,
// the current-weapon picture (tag "WeaponImage") and ammo, a crosshair, the minimap area, the four
// screen-edge hit flashes and the full-screen heal flash.
//
// Build it before the mission controller wakes (it finds the weapon picture by tag then) and
// before or after the player: the HUD links the player's vitals to its bar and flashes when it
// starts.
namespace mordane
{

class GameObject;

inline constexpr const char* kHudTemplatePath = "HudMenu";
// The minimap's area; the renderer draws the marker list into it.
inline constexpr const char* kMinimapObjectName = "Minimap";

GameObject* BuildHudMenu();
// Registers BuildHudMenu under kHudTemplatePath.
void RegisterHudTemplate();

} // namespace mordane

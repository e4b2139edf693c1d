#pragma once
// What the mission controller and the survival controller do alike: arm the player from the
// profile, set up the screen, take the player's body and camera away at the end, and hide or show
// the HUD around the pause screen.
#include "engine/core/handle.h"

#include <string>
#include <vector>

namespace mordane
{

class Camera;
class Image;
class GameObject;

namespace level_steps
{

// The loadout: the grenade's ammo from "TotalGranades", the primary and secondary weapons owned,
// the primary first in hand and in Constants::Get().currentWeapon.
void EquipPlayer();
// The HUD's weapon picture for `Constants.currentWeapon`: by the picture list's rule, except that
// the knife in hand shows the knife (the list has no picture for it).
void ShowWeaponPicture(const Handle<Image>& picture);
// The screen a level asks for, the camera's 16:9 aspect and the quieter background music.
void SetUpScreen(int width, int height, Camera* camera);
// The held gun and the character model go at once.
void DestroyPlayerBody();
// The camera rig leaves the player's body, keeping where it is, so the view stays on screen (and
// its death fall goes on) when the body is put away.
void KeepTheView();
// The "KILLED IN ACTION" moment between the player's death and the level's cover.
void ShowDeathMessage();
void HideDeathMessage();
// The main camera's parent (the camera rig) goes at the end of the frame.
void DestroyCameraRig();
// Hides the HUD if it shows, or shows it if it is hidden.
void HideHud(const Handle<GameObject>& hud);
void ShowHud(const Handle<GameObject>& hud);
std::vector<Handle<GameObject>> Handles(const std::vector<GameObject*>& objects);
// The level's targets ("Explodeable") and hostages ("npcMove", only where there is one) into the
// lists, the four objective flags cleared, and the counters set from `agents` and the lists; the
// hostage counter is left alone in a level without hostages.
void ResetObjectives(const std::vector<Handle<GameObject>>& agents, std::vector<Handle<GameObject>>& targets,
                     std::vector<Handle<GameObject>>& hostages);

} // namespace level_steps
} // namespace mordane

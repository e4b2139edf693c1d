#pragma once
// The sky operations' screens, opened from the mode menu's SKY OPS button: "Menu/MainMenu" (root
// tag "SkyMainMenu"), "Menu/GameModeSelection" ("GameModeSelection") with its three fighting
// modes, and the two screens with a 3D stage of their own (sky_stage_screens.h). Buttons are named
// after what they do ("OneOnOne", "TagTeam", "RoyalRumble", "BackButton", "play", "back", ...),
// so scripts can press them.
namespace mordane
{

class GameObject;

void RegisterSkyMenuTemplates();

GameObject* BuildSkyMainMenu();
GameObject* BuildGameModeSelection();

} // namespace mordane

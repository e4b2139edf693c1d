#pragma once
// The training ground's player and the body he leaves: the root (tag "Player", layer 11) with its
// capsule, look, controller and arms; the look pivot at eye height with the head, the recoil
// camera and the arms (a pistol and a carbine) under it. The HUD is the scene's, wired afterwards.
namespace mordane
{

class GameObject;

inline constexpr const char* kTrainingPlayerPath = "Training/Player";
inline constexpr const char* kTrainingDeadPlayerPath = "Training/DeadPlayer";

// Built at the origin facing +Z.
GameObject* BuildTrainingPlayer();
// A body on the ground and a camera lying beside it, where the player fell.
GameObject* BuildTrainingDeadPlayer();
void RegisterTrainingPlayerTemplates();

} // namespace mordane

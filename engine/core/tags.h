#pragma once
// The tags the engine and the kits find objects by, spelled once. The game's own tags are in
// game/state/scene_names.h.
namespace mordane::tags
{

// What an object carries until something tags it.
inline constexpr const char* kUntagged = "Untagged";
// The player's root: the kits find the player, and tell its touches from others', by it.
inline constexpr const char* kPlayer = "Player";
// The player's view: Camera::main() is the first enabled camera carrying it.
inline constexpr const char* kMainCamera = "MainCamera";

} // namespace mordane::tags

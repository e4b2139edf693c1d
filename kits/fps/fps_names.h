#pragma once
// Tags and object names the first-person kit and the game agree on, spelled once. The player's
// and the main camera's tags are the engine's (engine/core/tags.h), and so are input names
// (engine/input/input_names.h).
namespace mordane::fps
{

inline constexpr const char* kHostageTag = "npcMove";
inline constexpr const char* kGunTag = "gun";

inline constexpr const char* kCameraRigName = "CameraRig";
inline constexpr const char* kMainCameraName = "Main Camera";
inline constexpr const char* kWeaponsName = "FPS Weapons";
inline constexpr const char* kCharacterModelName = "Player Character Model";

// The rack's slots: 0 the knife, 1..11 the store weapons, 12 the grenade.
inline constexpr int kWeaponSlotCount = 13;
inline constexpr int kMeleeSlot = 0;
inline constexpr int kGrenadeSlot = 12;

} // namespace mordane::fps

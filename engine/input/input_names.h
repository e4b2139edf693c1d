#pragma once
// The names of the axes and buttons the engine binds by default. Players may rebind them; code
// asks for them by these names only.
namespace mordane::input_names
{

inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kVertical = "Vertical";
inline constexpr const char* kMouseX = "Mouse X";
inline constexpr const char* kMouseY = "Mouse Y";
inline constexpr const char* kMouseScrollWheel = "Mouse ScrollWheel";

inline constexpr const char* kFire1 = "Fire1";
inline constexpr const char* kFire2 = "Fire2";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kCrouch = "Crouch";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kReload = "Reload";
inline constexpr const char* kNextWeapon = "NextWeapon";
inline constexpr const char* kPreviousWeapon = "PreviousWeapon";
inline constexpr const char* kGrenade = "Grenade";
inline constexpr const char* kMedikit = "Medikit";
inline constexpr const char* kUse = "Use";

} // namespace mordane::input_names

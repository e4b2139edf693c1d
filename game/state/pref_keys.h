#pragma once
// Every profile key the game reads or writes, spelled once (odd spellings are the saved
// profiles' own). Families are the text followed by the decimal store position.
#include <string>
#include <string_view>

namespace mordane::prefkeys
{

inline constexpr std::string_view kTotalCash = "TotalCash";
inline constexpr std::string_view kTotalGranades = "TotalGranades";
inline constexpr std::string_view kTotalMedikits = "TotalMedikits";
inline constexpr std::string_view kFirstGranade = "FirstGranade";
inline constexpr std::string_view kSelectedPlayer = "SelectedPlayer";
inline constexpr std::string_view kFirsrtTimePistolPrimary = "FirsrtTimePistolPrimary";
inline constexpr std::string_view kPrimaryWeaponIndex = "PrimaryWeaponIndex";
inline constexpr std::string_view kSecondaryWeaponIndex = "SecondaryWeaponIndex";
inline constexpr std::string_view kCurrentLevel = "CurrentLevel";
inline constexpr std::string_view kUnlockedLevels = "UnlockedLevels";
inline constexpr std::string_view kPrivacyCheck = "PrivacyCheck";

// The sky operations screens' own.
inline constexpr std::string_view kGameMode = "GameMode"; // 0 one-on-one, 2 tag team, 3 royal rumble
inline constexpr std::string_view kScene = "scene";
inline constexpr std::string_view kUnlockModeTT = "UnlockModeTT";
inline constexpr std::string_view kUnlockModeRR = "UnlockModeRR";
inline constexpr std::string_view kCurrentLevelSky = "CurrentLevelSky";
inline constexpr std::string_view kUnlockedLevelsSky = "UnlockedLevelsSky";
// Which of the vehicle screen's choppers flies the squad in (its place in the screen's list).
inline constexpr std::string_view kSelectedVahicleSky = "SelectedVahicleSky";

inline std::string Family(std::string_view family, int index) { return std::string(family) + std::to_string(index); }
inline std::string PlayerLock(int storePosition) { return Family("PlayerLock", storePosition); }
inline std::string PrimaryWeapon(int storePosition) { return Family("PrimaryWeapon", storePosition); }
inline std::string SecondaryWeapon(int storePosition) { return Family("SecondaryWeapon", storePosition); }

} // namespace mordane::prefkeys

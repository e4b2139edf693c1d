/*
 * Holds the fixed strings that tie code to scene data: tags for lookups, scene names, template
 * paths for loading and item names. The spellings must match the scenes and templates exactly, odd
 * ones included, because a mismatch shows up only at run time as a lookup that finds nothing. Some
 * texts serve in two roles, so the constant has to be picked by role and not by its text.
 */
#pragma once
// The scene contract: tags, object names, scene names and template paths the game relies on,
// spelled once.
namespace mordane::names
{

// Tags. The player's and the main camera's are the engine's (engine/core/tags.h).
inline constexpr const char* kPlayerSpawner = "PlayerSpawner";
// The survival controller gathers its agents by this tag, and their number becomes enemiesLeft.
inline constexpr const char* kFlesh = "Flesh";
// Each object with this tag adds one to targetsToDestroy when the objectives are reset.
inline constexpr const char* kExplodeable = "Explodeable";
// A single object with this tag makes ResetObjectives treat the level as one with hostages.
inline constexpr const char* kNpcMove = "npcMove";
// The survival controller looks this up once, in Start, and hides or shows the HUD through the
// handle it kept.
inline constexpr const char* kHudMenu = "HudMenu";
inline constexpr const char* kWeaponImage = "WeaponImage";
inline constexpr const char* kGameManager = "GameManager";
inline constexpr const char* kGameManagerSurvival = "GameManagerSurvival";
inline constexpr const char* kEnemySpawner = "EnemySpawner";
inline constexpr const char* kClearMenu = "ClearMenu";
inline constexpr const char* kFailedMenu = "FailedMenu";
inline constexpr const char* kPausedMenu = "PausedMenu";
inline constexpr const char* kModeMenu = "ModeMenu";
inline constexpr const char* kChaptersMenu = "ChaptersMenu";
inline constexpr const char* kStoryMenu = "StoryMenu";
// The same text as kMainMenuScene, but a tag; changing one leaves the other as it was.
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kSettingsMenu = "SettingsMenu";
inline constexpr const char* kGranadeMenu = "GranadeMenu";
inline constexpr const char* kMedikitMenu = "MedikitMenu";
inline constexpr const char* kInventoryMenu = "InventoryMenu";
inline constexpr const char* kOtherOptionsPanel = "OtherOptionsPanel";
// The tag on the panel made from kDeathMessagePanel. Showing and hiding the message both search
// for it, so without it on the template a panel could be neither detected nor removed.
inline constexpr const char* kDeathMessage = "DeathMessage";
// The sky operations screens, reached from the mode menu.
inline constexpr const char* kGameModeSelection = "GameModeSelection";
inline constexpr const char* kVahicleSelection = "VahicleSelection";
inline constexpr const char* kLevelSelection = "LevelSelection";
inline constexpr const char* kModeSelection = "ModeSelection";
inline constexpr const char* kSkyMainMenu = "SkyMainMenu";
inline constexpr const char* kTrainingPause = "TrainingPause";
inline constexpr const char* kTrainingDeath = "TrainingDeath";

// Scenes, by the numbers of the scene list.
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kChaptersScene = "Chapters";
inline constexpr const char* kSurvivalScene = "Survival";
inline constexpr const char* kTrainingScene = "Training";

// Templates.
inline constexpr const char* kLevelClearMenu = "Menus/LevelClearMenu";
inline constexpr const char* kLevelFailMenu = "Menus/LevelFailMenu";
inline constexpr const char* kGamePauseMenu = "Menus/GamePauseMenu";
inline constexpr const char* kLoadingMenu = "Menus/Loading";
inline constexpr const char* kDeathMessagePanel = "Menus/DeathMessage";
inline constexpr const char* kModeSelectionMenu = "Menus/ModeSelectionMenu";
inline constexpr const char* kMainMenuPanel = "Menus/MainMenu";
inline constexpr const char* kSettingsMenuPanel = "Menus/SettingsMenu";
inline constexpr const char* kGranadePanel = "Menus/GranadePanel";
inline constexpr const char* kMedikitPanel = "Menus/MedikitPanel";
inline constexpr const char* kInventoryPanel = "Menus/Inventory";
inline constexpr const char* kQuitMenuPanel = "Menus/QuitMenu";
inline constexpr const char* kPrivacyPolicyPanel = "Menus/PrivacyPolicy";
inline constexpr const char* kMoreGamesPanel = "Menus/MoreGamesPanel";
inline constexpr const char* kOtherOptionsMenu = "Menus/OtherOptions";
// The sky screens' templates are under "Menu/", the others under "Menus/", so this path and
// kMainMenuPanel differ by one letter.
inline constexpr const char* kSkyMainMenuPanel = "Menu/MainMenu";
inline constexpr const char* kGameModeSelectionPanel = "Menu/GameModeSelection";
inline constexpr const char* kVahicleSelectionSkyPanel = "Menu/VahicleSelectionSky";
inline constexpr const char* kLevelSelectionSkyPanel = "Menu/LevelSelectionSky";

// The objective items, as the pickup hook finds them.
inline constexpr const char* kItemBriefcase = "Birefcase Silver(Clone)";
// The "(Clone)" suffix is part of the text to match: these names stand for spawned copies, not for
// the templates.
inline constexpr const char* kItemFile = "File(Clone)";
inline constexpr const char* kItemNewspaper = "Newspaper(Clone)";

} // namespace mordane::names

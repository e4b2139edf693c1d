#pragma once
// The record of run-time game state: how the selection screens tell a level what to build, how
// the kits report objective progress, and how the level-end screens know what just ended. One a
// game session (a new engine starts a fresh one); never written to the profile.
#include "engine/core/session.h"

#include <array>
#include <string>

namespace mordane
{

// The running mode, which is also the number of the scene the loading panel loads.
enum class LevelKind : int
{
    Menus = 0,
    Mission = 1,
    Survival = 2,
    Story = 3,
    Training = 4, // the training ground, reached from the story menus
};

constexpr int SceneNumber(LevelKind kind)
{
    return static_cast<int>(kind);
}

struct Constants
{
    static constexpr int kMissionCount = 20;
    static constexpr int kChapterCount = 4;
    static constexpr int kMissionsPerChapter = kMissionCount / kChapterCount;
    static constexpr int kWeaponPictureCount = 11;
    static constexpr std::array<int, kMissionCount> kInitialPickableItems = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                            1, 1, 2, 2, 3, 1, 1, 2, 2, 3};

    // Objective pickups still to collect in mission n, at index n - 1.
    std::array<int, kMissionCount> pickableItems = kInitialPickableItems;
    // HUD picture (a sprite name; empty = none yet) of weapon n at entry n - 1; weapon 0 uses entry 10.
    std::array<std::string, kWeaponPictureCount> gunsImagesArray{};
    int selectedMode = 0;    // 1 story, 2 survival, 3 the story menu
    int selectedChapter = 0; // 1-4
    // Pending requests to flash a screen-edge hit indicator.
    bool frontDamage = false;
    bool backDamage = false;
    bool leftDamage = false;
    bool rightDamage = false;
    // The four objectives: met, or not required by the chapter.
    bool allEnemiesDead = false;
    bool allTargetsDestroyed = false;
    bool allPickupsCollected = false;
    bool allHostagesSaved = false;
    int targetsToDestroy = 0;
    int enemiesLeft = 0; // may go below 0 (a rescue takes 102)
    int hostagesLeft = 0;
    LevelKind sceneToLoad = LevelKind::Menus;
    int chapterToLoad = 0; // 1-4
    int selectedLevel = 0; // 1-20
    int currentWeapon = 0; // weapon-rack slot in the player's hand
    // The menu scene opens on the mode menu instead of the main menu.
    bool firstTime = false;
    // The sky level (1-12) whose mission is being played, 0 for a mission started otherwise.
    int skyLevel = 0;

    // The running game's record.
    static Constants& Get() { return Session::Get<Constants>(); }
};

// The chapter a mission belongs to: chapter c holds missions 5c - 4 to 5c.
inline int ChapterOfMission(int mission) { return (mission - 1) / Constants::kMissionsPerChapter + 1; }

} // namespace mordane

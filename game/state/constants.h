#pragma once
// The one process-wide record of run-time game state: how the selection screens tell a level
// what to build, how the kits report objective progress, and how the level-end screens know
// what just ended. Lives for the process; never written to the profile.
#include <array>
#include <string>

namespace mordane
{

struct Constants
{
    static constexpr int kMissionCount = 20;
    static constexpr int kChapterCount = 4;
    static constexpr int kMissionsPerChapter = kMissionCount / kChapterCount;
    static constexpr int kWeaponPictureCount = 11;
    static constexpr std::array<int, kMissionCount> kInitialPickableItems = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                            1, 1, 2, 2, 3, 1, 1, 2, 2, 3};

    // Objective pickups still to collect in mission n, at index n - 1.
    static inline std::array<int, kMissionCount> pickableItems = kInitialPickableItems;
    // HUD picture (a sprite name; empty = none yet) of weapon n at entry n - 1; weapon 0 uses entry 10.
    static inline std::array<std::string, kWeaponPictureCount> gunsImagesArray{};
    static inline int selectedMode = 0;    // 1 story, 2 survival, 3 the story menu
    static inline int selectedChapter = 0; // 1-4
    // Pending requests to flash a screen-edge hit indicator.
    static inline bool frontDamage = false;
    static inline bool backDamage = false;
    static inline bool leftDamage = false;
    static inline bool rightDamage = false;
    // The four objectives: met, or not required by the chapter.
    static inline bool allEnemiesDead = false;
    static inline bool allTargetsDestroyed = false;
    static inline bool allPickupsCollected = false;
    static inline bool allHostagesSaved = false;
    static inline int targetsToDestroy = 0;
    static inline int enemiesLeft = 0; // may go below 0 (a rescue takes 102)
    static inline int hostagesLeft = 0;
    // The running mode and the scene number the loading panel loads: 0 menus, 1 story mission,
    // 2 survival, 3 the story scene.
    static inline int sceneToLoad = 0;
    static inline int chapterToLoad = 0; // 1-4
    static inline int selectedLevel = 0; // 1-20
    static inline int currentWeapon = 0; // weapon-rack slot in the player's hand
    // The menu scene opens on the mode menu instead of the main menu.
    static inline bool firstTime = false;

    // Every field back to its initial value. Only tests call it: a real run never resets.
    static void ResetForTests();
};

// The chapter a mission belongs to: chapter c holds missions 5c - 4 to 5c.
inline int ChapterOfMission(int mission) { return (mission - 1) / Constants::kMissionsPerChapter + 1; }

} // namespace mordane

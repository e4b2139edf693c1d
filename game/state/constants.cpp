/*
 * Restores the shared state to its declared initial values; a field added to Constants needs a
 * line here, or its value leaks between tests.
 */
#include "game/state/constants.h"

namespace mordane
{

void Constants::ResetForTests()
{
    pickableItems = kInitialPickableItems;
    gunsImagesArray = {};
    selectedMode = selectedChapter = 0;
    frontDamage = backDamage = leftDamage = rightDamage = false;
    allEnemiesDead = allTargetsDestroyed = allPickupsCollected = allHostagesSaved = false;
    targetsToDestroy = enemiesLeft = hostagesLeft = 0;
    sceneToLoad = chapterToLoad = selectedLevel = currentWeapon = 0;
    firstTime = false;
}

} // namespace mordane

/*
 * Connects the level wheel with the missions and moves its stored progress on. A wheel mission is
 * recognised by comparing the fields of Constants with the level mapping, and SkyLevelCleared does
 * nothing for other missions.
 */
#include "game/menus_alt/sky_levels.h"

#include "game/menus_alt/level_manager_sky.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"

#include "engine/prefs/player_prefs.h"

#include <algorithm>

namespace mordane
{

int MissionOfSkyLevel(int level)
{
    return level;
}

bool PlayingSkyLevel()
{
    const Constants& state = Constants::Get();
    return state.sceneToLoad == LevelKind::Mission && state.skyLevel > 0 &&
           state.selectedLevel == MissionOfSkyLevel(state.skyLevel);
}

void SkyLevelCleared()
{
    if (!PlayingSkyLevel())
    {
        return;
    }
    const int unlocked = PlayerPrefs::GetInt(prefkeys::kUnlockedLevelsSky, 0);
    const int current = PlayerPrefs::GetInt(prefkeys::kCurrentLevelSky, 0);
    // With 3 cleared and level 4 current, this stores 4 and 5; replaying level 2 with 3 cleared
    // changes nothing. After level 12 the current level stays 12.
    if (unlocked < current)
    {
        PlayerPrefs::SetInt(prefkeys::kUnlockedLevelsSky, unlocked + 1);
        PlayerPrefs::SetInt(prefkeys::kCurrentLevelSky, std::min(current + 1, LevelManagerSky::kLevelCount));
    }
}

} // namespace mordane

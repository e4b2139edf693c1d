#include "game/menus/level_clear_menu_script.h"

#include "game/mission/mission_stats.h"

#include "game/menus/level_fail_menu_script.h"
#include "game/menus/missions_panel_script.h"
#include "game/menus_alt/sky_levels.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_transaction.h"
#include "engine/ui/text.h"
#include "kits/loader/scene_loader.h"

#include <algorithm>

namespace mordane
{
namespace
{
constexpr int kLastChapter = Constants::kChapterCount;
}

void LevelClearMenuScript::Start()
{
    Constants& state = Constants::Get();
    // The unlock, the next mission and the bonus land together or not at all.
    PrefsTransaction clear;
    const int currentLevel = PlayerPrefs::GetInt(prefkeys::kCurrentLevel, 0);
    Log::Error("Current Level  " + std::to_string(currentLevel));
    const int unlockedLevels = PlayerPrefs::GetInt(prefkeys::kUnlockedLevels, 0);
    Log::Error("Unlockedd Level  " + std::to_string(unlockedLevels));
    // Only clearing the newest open mission moves the player on; a replay pays but unlocks nothing.
    if (PlayerPrefs::GetInt(prefkeys::kUnlockedLevels, 0) < PlayerPrefs::GetInt(prefkeys::kCurrentLevel, 0))
    {
        PlayerPrefs::SetInt(prefkeys::kUnlockedLevels, PlayerPrefs::GetInt(prefkeys::kUnlockedLevels, 0) + 1);
        PlayerPrefs::SetInt(prefkeys::kCurrentLevel, PlayerPrefs::GetInt(prefkeys::kCurrentLevel, 0) + 1);
    }
    if (state.sceneToLoad != LevelKind::Mission)
    {
        return;
    }
    SkyLevelCleared();
    if (Text* stats = statsText.Get())
    {
        stats->text = MissionStats::Get().Line();
    }
    const auto& table = MissionsPanelScript::missionBonusCash;
    const int index = state.selectedLevel - 1;
    if (index < 0 || index >= static_cast<int>(table.size()))
    {
        Log::Error("clear screen: mission " + std::to_string(state.selectedLevel) +
                   " has no bonus (missions are 1-" + std::to_string(table.size()) + "); nothing paid");
        return;
    }
    const int bonus = table[static_cast<std::size_t>(index)];
    PlayerPrefs::SetInt(prefkeys::kTotalCash, PlayerPrefs::GetInt(prefkeys::kTotalCash, 0) + bonus);
    if (Text* text = bonusCashText.Get())
    {
        text->text = std::to_string(bonus);
    }
}

void LevelClearMenuScript::Next()
{
    Constants& state = Constants::Get();
    if (state.selectedLevel >= Constants::kMissionCount)
    {
        // Mission 20 was the last: there is no next one to build, so go back to the menus, which
        // open on the mode menu, instead of loading a level that does not exist.
        state.sceneToLoad = LevelKind::Menus;
        state.firstTime = true;
        SceneLoader::Instance().LoadLevel(names::kMainMenuScene);
        return;
    }
    state.sceneToLoad = LevelKind::Mission;
    state.firstTime = true;
    state.selectedLevel += 1;
    state.chapterToLoad = ChapterForMission(state.selectedLevel);
    SceneLoader::Instance().LoadLevel(names::kChaptersScene);
}

void LevelClearMenuScript::Restart()
{
    RestartLevelFromScreen(names::kClearMenu);
}

void LevelClearMenuScript::Menu()
{
    StartCoroutine(MenuReturnSequence(loadingPanel));
    Constants::Get().sceneToLoad = LevelKind::Menus;
    Constants::Get().firstTime = false;
}

int LevelClearMenuScript::ChapterForMission(int mission)
{
    return std::clamp(ChapterOfMission(mission), 1, kLastChapter);
}

} // namespace mordane

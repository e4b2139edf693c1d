/*
 * Start-up loads the weapons, sounds, store links, ad settings, mission layouts and survival
 * layout in that order, and the first failed load ends the run with its error text. Templates, kit
 * hooks and scenes are registered after the last load, so a bad content file leaves none of them
 * registered here. The loaded data stays in one file-local object, which is handed to the template
 * registration and the scene builders.
 */
#include "content/game_content.h"

#include "content/ad_networks.h"
#include "content/content_path.h"
#include "content/scenes.h"
#include "content/store_links.h"
#include "game/mission/kit_hooks.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

#include "engine/core/scene_manager.h"
#include "kits/ads/ad_settings.h"

namespace mordane
{
namespace
{
// The scene lambdas name this object directly and can run long after RegisterGameContent has
// returned, so it needs static lifetime.
GameData gData;
}

const GameData& LoadedGameData() { return gData; }

std::string RegisterGameContent()
{
    auto weapons = LoadWeaponList(ContentPath(kWeaponListFile));
    if (!weapons)
    {
        return weapons.error();
    }
    gData.weapons = std::move(weapons.value());
    auto sounds = LoadSoundList(ContentPath(kSoundListFile));
    if (!sounds)
    {
        return sounds.error();
    }
    gData.sounds = std::move(sounds.value());
    auto links = LoadStoreLinks(ContentPath(kStoreLinksFile));
    if (!links)
    {
        return links.error();
    }
    AppStore::Install(std::move(links.value()));
    auto ads = LoadAdNetworks(ContentPath(kAdNetworksFile));
    if (!ads)
    {
        return ads.error();
    }
    AdSettings& adSettings = AdSettings::Current();
    adSettings.secondaryGameId = ads.value().secondaryGameId;
    adSettings.interstitialUnitId = ads.value().interstitialUnitId;
    adSettings.rewardedUnitId = ads.value().rewardedUnitId;
    adSettings.testMode = ads.value().testMode;
    // Emptying the list first keeps entry n - 1 as mission n if registration runs a second time;
    // without it the new layouts would land after the old ones.
    gData.missions.clear();
    for (int mission = 1; mission <= Constants::kMissionCount; ++mission)
    {
        auto layout = LoadLevelLayout(ContentPath(MissionLayoutFile(mission)));
        if (!layout)
        {
            return layout.error();
        }
        gData.missions.push_back(std::move(layout.value()));
    }
    auto survival = LoadLevelLayout(ContentPath(kSurvivalLayoutFile));
    if (!survival)
    {
        return survival.error();
    }
    gData.survival = std::move(survival.value());

    RegisterTemplates(gData);
    // The game's part of the kits' routines.
    RegisterKitHooks();
    // The scene list is numbered as the loading panel expects it.
    SceneManager::Register(0, "MainMenu", [] { BuildMainMenuScene(gData); });
    SceneManager::Register(1, "Chapters", [] { BuildChaptersScene(gData); });
    SceneManager::Register(2, "Survival", [] { BuildSurvivalScene(gData); });
    SceneManager::Register(3, "Story", [] { BuildStoryScene(gData); });
    SceneManager::Register(SceneNumber(LevelKind::Training), names::kTrainingScene,
                           [] { BuildTrainingScene(gData); });
    return {};
}

} // namespace mordane

/*
 * Registers the templates and builds the two level scenes out of them. RegisterTemplates has to
 * run first, because the scene builders look their templates up by path. Both builders start with
 * BuildLevelBase, whose handles they then copy into the scene's own controller. The chapters scene
 * hands its controller a list of mission templates, while the survival scene instantiates its
 * single level at once and adds a wave manager.
 */
#include "content/game_content.h"
#include "content/level_builder.h"
#include "content/scenes.h"
#include "content/templates/ads_controller.h"
#include "content/templates/chopper_template.h"
#include "content/templates/chopper_models.h"
#include "content/templates/effect_templates.h"
#include "content/templates/enemy_template.h"
#include "content/templates/hostage_template.h"
#include "content/templates/hud_template.h"
#include "content/templates/inventory_menu.h"
#include "content/templates/level_menus.h"
#include "content/templates/main_menu.h"
#include "content/templates/menu_panels.h"
#include "content/templates/mode_menu.h"
#include "content/templates/player_template.h"
#include "content/templates/prop_templates.h"
#include "content/templates/settings_menu.h"
#include "content/templates/shop_panels.h"
#include "content/templates/sky_menus.h"
#include "content/templates/target_templates.h"

#include "game/menus_alt/sky_levels.h"
#include "game/menus_alt/squad_drop_sky.h"
#include "game/mission/game_manager.h"
#include "game/state/scene_names.h"
#include "game/survival/game_manager_survival.h"
#include "game/survival/my_wave_manager.h"
#include "game/world/chopper_move.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/render_settings.h"
#include "kits/fps/fps_names.h"

namespace mordane
{
namespace
{
// The level's own loading cover carries a tag so scripts can see when it shows.
constexpr const char* kLevelLoadingTag = "LevelLoading";

// Starts from the default weapons and overwrites them by position, so the result always has the
// default list's size. With three weapons in the store, the first three slots change and the rest
// keep their defaults; store entries beyond the last slot are ignored.
PlayerWeaponList WeaponsFromStore(const WeaponList& list)
{
    PlayerWeaponList out = DefaultPlayerWeapons();
    for (std::size_t i = 0; i < out.size() && i < list.weapons.size(); ++i)
    {
        out[i] = {list.weapons[i].name, list.weapons[i].stats};
    }
    return out;
}

// A full-screen cover the ending sequences and the pause show; hidden until then.
GameObject* BuildLevelLoadingCover()
{
    GameObject* root = screen_parts::ScreenRoot("LoadingPanel", kLevelLoadingTag);
    // The cover inside is active while its root is not, so switching on the root alone is enough
    // to show it.
    screen_parts::LoadingCover(root->transform(), "Cover")->SetActive(true);
    root->SetActive(false);
    return root;
}

// The chopper that set the squad down, for a mission flown from the level wheel.
void BuildSquadChopper()
{
    // Other missions get no chopper object at all.
    if (!PlayingSkyLevel())
    {
        return;
    }
    GameObject* chopper = GameObject::Create("SquadChopper");
    auto* drop = chopper->AddComponent<SquadDropSky>();
    // One model for each entry of Choppers(), added in the same order, so an index into that list
    // also fits the models.
    for (std::size_t i = 0; i < Choppers().size(); ++i)
    {
        drop->models.emplace_back(BuildChopperModel(chopper->transform(), i));
    }
    drop->mover = chopper->AddComponent<chopperMove>();
    // Created without a parent, so the exit point stays where it is put when the chopper moves.
    drop->exit = &GameObject::Create("SquadChopperExit")->transform();
}

// Looks the camera up by its path below the player, rig first and then camera. Gives null when
// either name is not found; the player itself must not be null.
GameObject* MainCameraOf(GameObject* player)
{
    Transform* cam = player->transform().Find(std::string(fps::kCameraRigName) + "/" + fps::kMainCameraName);
    return cam != nullptr ? &cam->gameObject() : nullptr;
}

// What a level controller is wired to in both level scenes.
struct LevelBase
{
    Handle<GameObject> player;
    Handle<GameObject> cover;
    Handle<GameObject> environment;
    Handle<Camera> camera;
};

// The sound service, the player and the HUD (they exist before the level controller wakes: it
// finds them by name and tag), the level's loading cover and its scenery root.
LevelBase BuildLevelBase(const GameData& data)
{
    BuildSoundService(data);
    RenderSettings::Reset();
    GameObject* player = Instantiate(Resources::Load(kPlayerTemplatePath));
    BuildHudMenu();
    LevelBase base;
    base.player = player;
    base.cover = BuildLevelLoadingCover();
    GameObject* environment = GameObject::Create("Environment");
    // The scenery root starts switched off, and the controller receives a handle to it.
    environment->SetActive(false);
    base.environment = environment;
    // Without a player the camera search is skipped, and without a camera object the handle keeps
    // its default value.
    if (GameObject* cam = player != nullptr ? MainCameraOf(player) : nullptr)
    {
        base.camera = cam->GetComponent<Camera>();
    }
    return base;
}
} // namespace

// The weapon data is used in two forms: the player template gets the fixed-size list from
// WeaponsFromStore, while the menu and ads templates get the store's list as it was loaded.
void RegisterTemplates(const GameData& data)
{
    RegisterPlayerTemplate(WeaponsFromStore(data.weapons));
    RegisterHostageTemplate();
    RegisterEnemyTemplates();
    RegisterPropTemplates();
    RegisterChopperTemplate();
    RegisterStoryTemplates(data);
    RegisterEffectTemplates();
    RegisterTargetTemplates();
    RegisterHudTemplate();
    RegisterLevelMenuTemplates();
    RegisterModeMenuTemplate(data.weapons);
    RegisterInventoryMenuTemplate(data.weapons);
    RegisterAdsTemplates(data.weapons);
    RegisterSettingsMenuTemplate();
    RegisterShopPanelTemplates();
    RegisterMainMenuTemplate();
    RegisterMenuPanelTemplates();
    RegisterSkyMenuTemplates();
    RegisterLevelTemplates(data.missions, data.survival);
    RegisterTrainingTemplates();
}

// The player, HUD and cover are built before the controller is created, and the controller's
// fields are filled in straight after it is added.
void BuildChaptersScene(const GameData& data)
{
    const LevelBase base = BuildLevelBase(data);
    GameObject* controller = GameObject::Create("GameManager");
    controller->tag = names::kGameManager;
    auto* gm = controller->AddComponent<GameManager>();
    gm->PlayerObj = base.player;
    gm->loadingPanel = base.cover;
    gm->Environment = base.environment;
    gm->Cam = base.camera;
    // Missions are numbered from 1 but the list is indexed from 0, so mission 20 ends up at
    // Levels[19]. Templates must be pushed in mission order for this to hold.
    for (int mission = 1; mission <= static_cast<int>(data.missions.size()); ++mission)
    {
        gm->Levels.push_back(Resources::Load(LevelTemplatePath(mission)));
    }
    gm->explodeables = {Resources::Load(kRocketTargetPath), Resources::Load(k25mmTargetPath),
                        Resources::Load(kRadarTargetPath), Resources::Load(kTruckTargetPath)};
    BuildSquadChopper();
}

void BuildSurvivalScene(const GameData& data)
{
    const LevelBase base = BuildLevelBase(data);
    // The level has to be instantiated before the next line, which searches the scene for the
    // spawn point by tag.
    Instantiate(Resources::Load(kSurvivalLevelTemplate));
    GameObject* spawn = GameObject::FindWithTag(names::kPlayerSpawner);
    // If the player or the spawn point is missing, the player is left where the template placed
    // him.
    if (GameObject* player = base.player.Get(); player != nullptr && spawn != nullptr)
    {
        player->transform().SetPositionAndRotation(spawn->transform().position(), spawn->transform().rotation());
    }

    GameObject* controller = GameObject::Create("GameManagerSurvival");
    controller->tag = names::kGameManagerSurvival;
    auto* gm = controller->AddComponent<GameManagerSurvival>();
    gm->playerObj = base.player;
    gm->loadingPanel = base.cover;
    gm->Environment = base.environment;
    gm->Cam = base.camera;

    // The cover between waves is a second one: the pause may show the controller's meanwhile.
    GameObject* waveCover = BuildLevelLoadingCover();
    // Only the name is changed, which tells this cover apart from the controller's "LoadingPanel".
    // It still carries the same loading tag, so a search by tag can match either of the two.
    waveCover->name = "FakeLoading";
    auto* waves = GameObject::Create("WaveManager")->AddComponent<MyWaveManager>();
    waves->FakeLoading = Handle<GameObject>(waveCover);
    // The wave manager gets the template itself, not an instance, so no enemy is placed in the
    // scene here.
    waves->EnemyTemplate = Resources::Load(kSurvivalEnemyTemplatePath);
}

} // namespace mordane

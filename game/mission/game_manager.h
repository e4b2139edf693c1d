#pragma once
// Runs a story mission in the "Chapters" scene: builds the selected mission's layout and its
// targets, places and equips the player, counts what must be killed, destroyed and rescued,
// presets the objectives the chapter does not ask for, and ends the mission in a clear or a fail.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/session.h"
#include "engine/graphics/camera.h"

#include <array>
#include <string>
#include <vector>

namespace mordane
{

class GameObject;
class Image;

class GameManager final : public Component
{
  public:
    // The running mission controller; never cleared (empty once its scene is gone).
    static GameManager* Instance() { return instance_.Get(); }

    Handle<GameObject> Environment;
    Handle<Camera> Cam;
    std::vector<const Template*> Levels;       // entry n - 1 builds mission n
    std::array<const Template*, 4> explodeables{}; // one per spawner kind, in the table's order
    Handle<GameObject> PlayerObj;
    Handle<GameObject> loadingPanel;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void UpdateStatus();
    void UpdateGunStatus();
    void FailMenu();
    void HideEveryThing();
    void ShowEveryThing();

    // The HUD picture of the weapon in slot `weapon`: entry weapon - 1, entry 10 for weapon 0,
    // none past the list.
    static std::string WeaponPicture(int weapon);
    // What the HUD shows while the knife is in hand.
    static constexpr const char* kKnifePicture = "weapon_knife";

    bool clearStarted() const { return clearStarted_; }

  private:
    Coroutine Clear();
    Coroutine Fail();
    void BuildLevel();
    void ApplyChapterPresets();

    static inline InstanceHandle<GameManager> instance_;
    int xx = 1280;
    int yy = 720;
    Handle<GameObject> Player;
    Handle<GameObject> PlayerSpawner;
    Handle<GameObject> hudMenu;
    std::vector<Handle<GameObject>> agents;
    std::vector<Handle<GameObject>> targetsToDestroy;
    std::vector<Handle<GameObject>> hostages;
    std::vector<Handle<GameObject>> rockets;
    Handle<Image> hudMenuWeaponImage;
    bool clearStarted_ = false;
};

// Spawner tags and the log line each writes, in the order targets are placed.
struct SpawnerKind
{
    const char* tag;
    const char* logLine;
};
inline constexpr std::array<SpawnerKind, 4> kSpawnerKinds = {{
    {"RocketSpawner", "Rocket Spawner"},
    {"25mmSpawner", "25mm Spawner"},
    {"RadarSpawner", "Radar Spawner"},
    {"TruckSpawner", "spawning truck"},
}};

} // namespace mordane

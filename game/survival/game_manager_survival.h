#pragma once
// Runs the survival arena ("Survival") as the mission controller runs a mission, without a layout
// to build or objectives to win: arms the player from the profile, sets up the screen, resets the
// objective counters, shows the weapon in hand on the HUD, hides and shows the HUD around the
// pause screen, and ends the run with the fail screen when the player dies. The waves are the
// wave controller's.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/session.h"
#include "engine/graphics/camera.h"

#include <vector>

namespace mordane
{

class GameObject;
class Image;

class GameManagerSurvival final : public Component
{
  public:
    static constexpr float kClearDelaySeconds = 3.0f;
    static constexpr float kFailCoverSeconds = 1.5f;

    // The running survival controller (empty once its scene is gone).
    static GameManagerSurvival* Instance() { return instance_.Get(); }

    Handle<GameObject> Environment;
    Handle<Camera> Cam;
    Handle<GameObject> playerObj;
    Handle<GameObject> loadingPanel; // the fail sequence's cover, and the HUD's pause cover

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // All four objective flags met: the clear screen 3 s later. Nothing in survival play calls it.
    void UpdateStatus();
    void UpdateGunStatus();
    void Clear();
    void FailMenu();
    void HideEveryThing();
    void ShowEveryThing();

  private:
    Coroutine FailSequence();

    static inline InstanceHandle<GameManagerSurvival> instance_;
    int xx = 1280;
    int yy = 720;
    Handle<GameObject> Player;
    Handle<GameObject> PlayerSpawner; // not used in survival
    Handle<GameObject> hudMenu;
    std::vector<Handle<GameObject>> agents;
    std::vector<Handle<GameObject>> targetsToDestroy;
    std::vector<Handle<GameObject>> hostages;
    std::vector<Handle<GameObject>> rockets; // not used in survival
    Handle<Image> hudMenuWeaponImage;
};

} // namespace mordane

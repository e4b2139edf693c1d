#pragma once
// The level wheel's screen ("Menu/LevelSelectionSky", root tag "ModeSelection"): the twelve level
// buttons under the turning wheel. An open level's button picks it ("CurrentLevelSky") and turns
// the wheel to face it; PLAY flies the squad into that level's mission through the loading cover,
// as the mode menu starts one. A locked level's button is covered by its lock and does nothing.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <vector>

namespace mordane
{

class GameObject;
class LevelManagerSky;
class MeshRenderer;
class SceneLoader;
class Text;

class LevelWheelListenerSky final : public Component
{
  public:
    static constexpr float kTurnDegreesPerSecond = 90.0f; // game time

    Handle<LevelManagerSky> wheel;            // built before this screen, so it has started first
    std::vector<Handle<MeshRenderer>> plates; // the wheel's face of level n at n - 1
    Color openPlateColor = Color::White();
    Color lockedPlateColor = Color::White();
    Color pickedPlateColor = Color::White();
    Color levelButtonColor = Color::White(); // the picked level's button stands out
    Color pickedButtonColor = Color::White();
    Handle<Text> levelTitle;
    Handle<Text> levelInfo;
    Handle<GameObject> loadingPanel;
    Handle<SceneLoader> loader; // on an inactive object until a level is loaded through it

    void Start() override;
    void Update() override;

    void SelectLevelSky(int level);
    void PlayLevelSky();

    int selectedLevel() const { return selected_; }
    float wheelDegrees() const { return degrees_; }

  private:
    void ShowLevel();

    int selected_ = 1;
    float degrees_ = 0.0f;
    bool loading_ = false;
};

} // namespace mordane

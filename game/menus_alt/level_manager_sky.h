#pragma once
// The level wheel of the sky operations ("Menu/LevelSelectionSky"): a drum with the twelve sky
// levels round its rim, 15 degrees apart. Before its first frame it turns to the level last
// picked ("CurrentLevelSky") and opens the levels cleared so far ("UnlockedLevelsSky") and the
// one after, by hiding their buttons' lock overlays.
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <vector>

namespace mordane
{

class GameObject;

class LevelManagerSky final : public Component
{
  public:
    static constexpr int kLevelCount = 12;
    static constexpr int kMostUnlocked = kLevelCount - 1; // all twelve are open at 11
    static constexpr float kDegreesPerLevel = 15.0f;
    static constexpr float kFirstLevelDegrees = -16.0f;

    std::vector<Handle<GameObject>> lockArray; // the level buttons in level order; first child: the lock

    void Start() override;

    // The wheel's turn (about its own up axis, degrees) that faces `level` to the front.
    static float AngleOfLevel(int level);
    // Whether `level` (1-12) has its lock overlay hidden.
    bool IsOpen(int level) const;
};

} // namespace mordane

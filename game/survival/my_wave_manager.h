#pragma once
// The survival arena's waves: the first 5 s after the level starts, each spawned at spawner nodes
// picked by the game's seeded generator, counted down as the enemies die. A wiped-out wave is
// announced, pays 500 + 100 x its number into "TotalCash" at once, covers the arena for a moment
// with an interstitial, and the next wave, one enemy larger, comes 12 s after the last kill.
// Every wait is game time, so the pause screen holds the warm-up, the break and the cover. Wave n's
// soldiers fight as mission n's do (the difficulty ramp), so late waves are hard.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/session.h"

#include <string>
#include <vector>

namespace mordane
{

class GameObject;

class MyWaveManager final : public Component
{
  public:
    static constexpr float kFirstWaveSeconds = 5.0f;
    static constexpr float kNextWaveSeconds = 12.0f;
    static constexpr float kCoverFromSeconds = 3.0f; // after the last kill
    static constexpr float kCoverSeconds = 2.5f;
    static constexpr int kWaveBaseReward = 500;
    static constexpr int kRewardPerWave = 100;

    // The running wave controller (empty once its scene is gone).
    static MyWaveManager* Instance() { return instance_.Get(); }

    Handle<GameObject> FakeLoading;
    std::vector<Handle<GameObject>> SpawnerNodes; // the objects tagged "EnemySpawner", at start
    const Template* EnemyTemplate = nullptr;

    void Awake() override;
    void Start() override;

    void StartWave();
    // One enemy of the wave died (the enemy-death hook in survival).
    void CheckEnemiesStatus();
    // Starts wave `wave` now, with its full size, in place of what was scheduled: the console's way
    // to measure a late wave without playing the ones before. Enemies still standing count on.
    void StartWaveNow(int wave);

    int waveNumber() const { return waveNumber_; }
    // The wave's enemies still alive; before the first wave, its size.
    int enemies() const { return enemies_; }
    // What a wave pays when it is wiped out.
    static int WaveReward(int wave) { return kWaveBaseReward + kRewardPerWave * wave; }

  private:
    Coroutine WaveBreak();
    void SpawnEnemy();

    static inline InstanceHandle<MyWaveManager> instance_;
    int enemies_ = 3;
    int totalEnemies_ = 0;
    int waveNumber_ = 0;
    bool toldNoSpawners_ = false;
};

} // namespace mordane

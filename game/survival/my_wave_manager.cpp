/*
 * Two counters drive the loop: totalEnemies_ is the size of the coming wave, enemies_ the number
 * still to die. StartWave copies the first into the second and spawns that many;
 * CheckEnemiesStatus takes one off per death, and when none are left it raises the size, pays the
 * reward and schedules both the cover and the next StartWave. Start has to run before any wave,
 * since it collects the spawner nodes and sets the first size.
 */
#include "game/survival/my_wave_manager.h"

#include "game/ads/zv_ads_controller.h"
#include "game/menus/hud_menu_listener.h"
#include "game/mission/difficulty_ramp.h"
#include "game/mission/level_steps.h"
#include "game/state/audio_manager.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "kits/ai/npc_brain.h"

namespace mordane
{

void MyWaveManager::Awake()
{
    SetActiveIfThere(FakeLoading, false);
}

void MyWaveManager::Start()
{
    // Routes enemy deaths here and the pause screen to the survival controller.
    Constants::Get().sceneToLoad = LevelKind::Survival;
    instance_ = Handle<MyWaveManager>(this);
    SpawnerNodes = level_steps::Handles(GameObject::FindGameObjectsWithTag(names::kEnemySpawner));
    Invoke(&MyWaveManager::StartWave, kFirstWaveSeconds);
    // The initial enemies_ is the size of the first wave, and StartWave reads only totalEnemies_,
    // so the copy must be made before the delayed call fires. With 3, the waves hold 3, 4, 5 and
    // so on.
    totalEnemies_ = enemies_;
}

void MyWaveManager::StartWave()
{
    ++waveNumber_;
    if (HudMenuListener* hud = HudMenuListener::Instance())
    {
        StartCoroutine(hud->ShowDialogue("Wave Number " + std::to_string(waveNumber_)));
    }
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->Play(clips::kWaveStarted);
    }
    enemies_ = totalEnemies_;
    for (int i = 0; i < enemies_; ++i)
    {
        SpawnEnemy();
    }
}

void MyWaveManager::StartWaveNow(int wave)
{
    // Drops the StartWave already waiting, which would otherwise start another wave on top of this
    // one.
    CancelInvoke();
    // One less, because StartWave counts up first: for wave 10 this stores 9, and the size becomes
    // 12, the same as playing up from 3 in wave 1.
    waveNumber_ = wave - 1;
    totalEnemies_ = wave + 2;
    StartWave();
}

void MyWaveManager::SpawnEnemy()
{
    Vector3 at = transform().position();
    if (!SpawnerNodes.empty())
    {
        // One draw an enemy, even when the node it names has gone, so a seed gives the same waves.
        const int index = Random::Range(0, static_cast<int>(SpawnerNodes.size()));
        if (GameObject* node = SpawnerNodes[static_cast<std::size_t>(index)].Get())
        {
            at = node->transform().position();
        }
    }
    else if (!toldNoSpawners_)
    {
        // An arena without spawners still gets its waves, at the controller, rather than none.
        toldNoSpawners_ = true;
        Log::Error(
            "the survival arena has no object tagged \"EnemySpawner\": enemies start at the wave controller");
    }
    if (GameObject* enemy = Instantiate(EnemyTemplate, at, transform().rotation()))
    {
        if (auto* brain = enemy->GetComponent<NpcBrain>())
        {
            // StartWave has already raised waveNumber_, so the difficulty is that of the wave
            // being spawned.
            ApplyDifficulty(*brain, DifficultyAt(waveNumber_));
        }
    }
}

void MyWaveManager::CheckEnemiesStatus()
{
    --enemies_;
    if (enemies_ > 0)
    {
        return;
    }
    // Also when the count was already spent: one more wave end, paid again, one enemy larger.
    ++totalEnemies_;
    if (HudMenuListener* hud = HudMenuListener::Instance())
    {
        StartCoroutine(hud->ShowDialogue("Wave " + std::to_string(waveNumber_) + " Ended"));
    }
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->Play(clips::kWaveEnded);
    }
    // waveNumber_ still names the wave that just ended, as it changes only in StartWave: wave 3
    // pays 500 + 300 = 800.
    PlayerPrefs::SetInt(prefkeys::kTotalCash,
                        PlayerPrefs::GetInt(prefkeys::kTotalCash, 0) + WaveReward(waveNumber_));
    StartCoroutine(WaveBreak());
    // Runs beside WaveBreak, not after it: the cover is up from 3 s to 5.5 s, which leaves 6.5 s
    // of open arena before the wave at 12 s.
    Invoke(&MyWaveManager::StartWave, kNextWaveSeconds);
}

Coroutine MyWaveManager::WaveBreak()
{
    co_await WaitForSeconds{kCoverFromSeconds};
    SetActiveIfThere(FakeLoading, true);
    zv_AdsController::Instance()->ShowQuilloElseVireo();
    co_await WaitForSeconds{kCoverSeconds};
    SetActiveIfThere(FakeLoading, false);
}

} // namespace mordane

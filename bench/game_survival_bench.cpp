// Survival wave 50 with its 52 enemies hunting a player who cannot die: game logic plus physics
// per frame, headless, on one core.
#include "bench/game_bench.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"
#include "game/survival/my_wave_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/tags.h"
#include "kits/ai/npc_brain.h"
#include "kits/fps/player_vitals.h"

#include <benchmark/benchmark.h>

namespace mordane
{
namespace
{
constexpr float kStep = BenchGame::kStep;
constexpr int kWave = 50;

void SurvivalWave50(benchmark::State& state)
{
    {
        BenchGame game;
        if (!game.problem().empty())
        {
            state.SkipWithError(game.problem().c_str());
            return;
        }
        Engine& engine = game.engine;
        Constants::Get().sceneToLoad = LevelKind::Survival;
        SceneManager::LoadScene(names::kSurvivalScene);
        engine.Frames(2, kStep);
        PlayerVitals* vitals = GameObject::FindWithTag(tags::kPlayer)->GetComponentInChildren<PlayerVitals>();
        vitals->invulnerable = true;
        MyWaveManager::Instance()->StartWaveNow(kWave);
        engine.Advance(20.0f, kStep); // the wave comes in from the spawners and closes on the player
        for (auto _ : state)
        {
            engine.Frame(kStep);
        }
        int shots = 0;
        int fighting = 0;
        for (NpcBrain* brain : NpcBrain::All())
        {
            shots += brain->shotsFired();
            fighting += brain->state() == NpcState::Combat ? 1 : 0;
        }
        state.counters["enemies"] = static_cast<double>(NpcBrain::All().size());
        state.counters["fighting"] = fighting;
        state.counters["shots"] = shots;
    }
}
BENCHMARK(SurvivalWave50)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace
} // namespace mordane

BENCHMARK_MAIN();

// Mission 20 with every enemy alerted and firing at the player: game logic plus physics per
// frame, headless, on one core. Also the demo's speed against real time.
#include "bench/game_bench.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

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

void Mission20AllAlerted(benchmark::State& state)
{
    {
        BenchGame game;
        if (!game.problem().empty())
        {
            state.SkipWithError(game.problem().c_str());
            return;
        }
        Engine& engine = game.engine;
        Constants::Get().sceneToLoad = LevelKind::Mission;
        Constants::Get().selectedLevel = 20;
        Constants::Get().chapterToLoad = 4;
        SceneManager::LoadScene(names::kChaptersScene);
        engine.Frames(2, kStep);
        GameObject* player = GameObject::FindWithTag(tags::kPlayer);
        PlayerVitals* vitals = player->GetComponentInChildren<PlayerVitals>();
        for (NpcBrain* brain : NpcBrain::All())
        {
            brain->huntPlayer = true;
            brain->Alert(player->transform().position());
        }
        engine.Frames(120, kStep); // everyone into combat
        int shots = 0;
        for (auto _ : state)
        {
            // Keep the player standing so the fight goes on.
            vitals->hitPoints = vitals->maximumHitPoints;
            engine.Frame(kStep);
        }
        for (NpcBrain* brain : NpcBrain::All())
        {
            shots += brain->shotsFired();
        }
        state.counters["enemies"] = static_cast<double>(NpcBrain::All().size());
        state.counters["shots"] = shots;
    }
}
BENCHMARK(Mission20AllAlerted)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
} // namespace mordane

BENCHMARK_MAIN();

// Mission 20 with every enemy alerted and firing at the player: game logic plus physics per
// frame, headless, on one core. Also the demo's speed against real time.
#include "content/game_content.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/tags.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "kits/ai/npc_brain.h"
#include "kits/fps/player_vitals.h"

#include <benchmark/benchmark.h>

namespace mordane
{
namespace
{
constexpr float kStep = 1.0f / 60.0f;

void Mission20AllAlerted(benchmark::State& state)
{
    Log::SetEcho(false);
    auto store = PrefStore::Open(PrefStore::kMemoryPath);
    PlayerPrefs::Install(store.store.get());
    {
        Engine engine;
        if (const std::string problem = RegisterGameContent(); !problem.empty())
        {
            state.SkipWithError(problem.c_str());
            return;
        }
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
    PlayerPrefs::Install(nullptr);
}
BENCHMARK(Mission20AllAlerted)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
} // namespace mordane

BENCHMARK_MAIN();

// One frame with 10,000 components that update and 10,000 running sequences: the engine's own
// cost per component update and per resumed sequence.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

#include <benchmark/benchmark.h>

namespace mordane
{
namespace
{
struct Idle : Component
{
    void Update() override { benchmark::DoNotOptimize(this); }
};

struct Ticker : Component
{
    int ticks = 0;
    Coroutine Tick()
    {
        for (;;)
        {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

constexpr int kCount = 10000;

void ComponentUpdates(benchmark::State& state)
{
    Log::SetEcho(false);
    Engine engine;
    for (int i = 0; i < kCount; ++i)
    {
        GameObject::Create("idle")->AddComponent<Idle>();
    }
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state)
    {
        engine.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    // Seconds per item, printed with its SI prefix (n = nanoseconds).
    state.counters["seconds_per_update"] = benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ComponentUpdates)->Unit(benchmark::kMicrosecond);

void SequenceResumes(benchmark::State& state)
{
    Log::SetEcho(false);
    Engine engine;
    for (int i = 0; i < kCount; ++i)
    {
        auto* t = GameObject::Create("ticker")->AddComponent<Ticker>();
        t->StartCoroutine(t->Tick());
    }
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state)
    {
        engine.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    // Seconds per item, printed with its SI prefix (n = nanoseconds).
    state.counters["seconds_per_resume"] = benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SequenceResumes)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace mordane

BENCHMARK_MAIN();

#pragma once
// A whole game for a benchmark: a profile in memory installed as the player's, an engine, and the
// game's content registered as the game registers it at start-up.
#include "content/game_content.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"

#include <string>

namespace mordane
{

class BenchGame
{
  public:
    static constexpr float kStep = 1.0f / 60.0f;

    BenchGame()
    {
        Log::SetEcho(false);
        PlayerPrefs::Install(profile_.store.get());
        problem_ = RegisterGameContent();
    }
    ~BenchGame()
    {
        engine.Shutdown();
        PlayerPrefs::Install(nullptr);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Empty when the content loaded; else what is wrong with it.
    const std::string& problem() const { return problem_; }

  private:
    PrefStore::OpenResult profile_ = PrefStore::Open(PrefStore::kMemoryPath);

  public:
    Engine engine;

  private:
    std::string problem_;
};

} // namespace mordane

/*
 * Gives the core tests an engine that moves only when a test calls Frames or Seconds, in steps of
 * 1/60 s. Recorder components append their callbacks to one shared list, which tests compare with
 * an expected order. Templates, scenes and that list are static, so the fixture clears them around
 * each test.
 */
#pragma once
// A small headless world with a hand-driven clock, and a component that records its lifecycle.
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mordane::test
{

inline std::vector<std::string>& Calls()
{
    // A static local in an inline function is one object for the whole program, even when several
    // test files include this header.
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public Component
{
  public:
    std::string label;
    void Awake() override { Calls().push_back(Who() + ".Awake"); }
    void OnEnable() override { Calls().push_back(Who() + ".OnEnable"); }
    void Start() override { Calls().push_back(Who() + ".Start"); }
    void Update() override { Calls().push_back(Who() + ".Update"); }
    void OnDisable() override { Calls().push_back(Who() + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(Who() + ".OnDestroy"); }

  private:
    // Looked up at each callback, so a label set after AddComponent shows from the next callback
    // on. Clones need one when the "(Clone)" in their name is unwanted.
    std::string Who() const { return label.empty() ? gameObject().name : label; }
};

class CoreTest : public ::testing::Test
{
  protected:
    static constexpr float kStep = 1.0f / 60.0f;
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::ClearRecent();
        // Entries from an earlier test would otherwise lead this one's list.
        Calls().clear();
    }
    void TearDown() override
    {
        Resources::Clear();
        SceneManager::ClearRegistry();
        Log::SetEcho(true);
    }
    void Frames(int n) { engine.Frames(n, kStep); }
    void Seconds(float s) { engine.Advance(s, kStep); }

    Engine engine;
};

} // namespace mordane::test

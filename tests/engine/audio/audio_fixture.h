#pragma once
// A headless world with a hand-driven clock and a fresh silent backend for each test, plus
// clips of exact lengths so play times are easy to reason about.
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mordane::test
{

// A mono clip of `seconds`, every sample at a quarter of full scale.
inline ClipPtr TestClip(const std::string& name, float seconds)
{
    auto frames = static_cast<std::size_t>(seconds * AudioClip::kFrequency + 0.5f);
    return std::make_shared<AudioClip>(name, 1, std::vector<std::int16_t>(frames, 8192));
}

class AudioTest : public ::testing::Test
{
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override
    {
        Log::SetEcho(false);
        Log::ClearRecent();
        Audio::UseBackend(std::make_unique<SilentBackend>());
    }
    void TearDown() override { Log::SetEcho(true); }

    AudioBackend& backend() { return Audio::Backend(); }
    void Frames(int n) { engine.Frames(n, kStep); }
    void Seconds(float s) { engine.Advance(s, kStep); }

    Engine engine;
};

} // namespace mordane::test

#pragma once
// Clips of exact lengths, so play times in the sound tests are easy to reason about.
#include "engine/audio/audio_clip.h"

#include <cstdint>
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

} // namespace mordane::test

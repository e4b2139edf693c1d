#pragma once
// One named sound record of the sound service's authored list.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"

#include <string>

namespace mordane
{

struct Sound
{
    std::string name; // compared exactly (case-sensitive)
    ClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
    Handle<AudioSource> source; // made by the service at start-up
};

} // namespace mordane

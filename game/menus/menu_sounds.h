#pragma once
// Playing one of the front end's sounds (named in engine/audio/clip_names.h) when the sound
// service is there (a panel built alone in a test has none).
#include "engine/audio/clip_names.h"
#include "game/state/audio_manager.h"

namespace mordane
{

inline void PlayMenuSound(const char* name)
{
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->Play(name);
    }
}

} // namespace mordane

#pragma once
// The front-end's two button sounds, and playing one when the sound service is there (a panel
// built alone in a test has none).
#include "game/state/audio_manager.h"

namespace mordane
{

inline constexpr const char* kButtonClickSound = "buttonclick";
inline constexpr const char* kBackSound = "back";

inline constexpr const char* kMenuMusic = "mainmenu";

inline void PlayMenuSound(const char* name)
{
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->Play(name);
    }
}

} // namespace mordane

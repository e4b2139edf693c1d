/*
 * Copies a slider's value into the audio manager as one track's volume, skipping any frame in
 * which either is absent.
 */
#include "game/menus/bg_music_value_change.h"

#include "game/state/audio_manager.h"

#include "engine/core/game_object.h"
#include "engine/ui/slider.h"

namespace mordane
{

void BgMusicValueChange::Start()
{
    slider_ = Handle<Slider>(GetComponent<Slider>());
    // Applies the volume at once, without waiting for the next Update.
    Update();
}

void BgMusicValueChange::Update()
{
    Slider* slider = slider_.Get();
    AudioManager* audio = AudioManager::Instance();
    if (slider != nullptr && audio != nullptr)
    {
        audio->SetBgMusicVolume(musicName, slider->value());
    }
}

} // namespace mordane

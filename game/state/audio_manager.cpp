/*
 * Keeps one registered sound service and drives an audio source for each authored record. Awake
 * must run before playback, since it creates the sources that the other methods reach through each
 * record's handle. Calls by name go through Lookup, and an unknown name does nothing beyond a
 * single warning.
 */
#include "game/state/audio_manager.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

#include <sstream>

namespace mordane
{

void AudioManager::Awake()
{
    if (instance_)
    {
        // A scene that carries its own service leaves the first one registered.
        Destroy(&gameObject());
        return;
    }
    instance_ = Handle<AudioManager>(this);
    DontDestroyOnLoad(&gameObject());
    for (Sound& s : sounds)
    {
        AudioSource* source = gameObject().AddComponent<AudioSource>();
        source->clip = s.clip;
        source->volume = s.volume;
        source->loop = s.loop;
        s.source = Handle<AudioSource>(source);
    }
}

// The pointer leads into the sounds vector, so adding or removing records can invalidate it.
Sound* AudioManager::Find(const std::string& name)
{
    for (Sound& s : sounds)
    {
        if (s.name == name)
        {
            return &s;
        }
    }
    return nullptr;
}

Sound* AudioManager::Lookup(const std::string& name)
{
    Sound* s = Find(name);
    // insert reports true only for a name not yet in the set, which limits the warning to the
    // first failed lookup.
    if (s == nullptr && warned_.insert(name).second)
    {
        // Callers go on with their own work after the call; say it once, not every frame.
        Log::Warning("no sound named \"" + name + "\" in the sound list");
    }
    return s;
}

void AudioManager::Play(const std::string& name)
{
    if (Sound* s = Lookup(name))
    {
        if (AudioSource* source = s->source.Get())
        {
            source->Play();
        }
    }
}

void AudioManager::Stop(const std::string& name)
{
    if (Sound* s = Lookup(name))
    {
        if (AudioSource* source = s->source.Get())
        {
            source->Stop();
        }
    }
}

void AudioManager::SetBgMusicVolume(const std::string& name, float vol)
{
    if (Sound* s = Lookup(name))
    {
        if (AudioSource* source = s->source.Get())
        {
            source->volume = vol;
        }
    }
}

void AudioManager::SetMasterVolume(float vol)
{
    std::ostringstream text;
    text << "Volume   " << vol;
    Log::Error(text.str());
    masterVolume_ = vol;
    for (Sound& s : sounds)
    {
        if (AudioSource* source = s.source.Get())
        {
            // Replaces the source's volume instead of scaling it: a sound authored at 0.3 plays at
            // 0.8 after a master volume of 0.8.
            source->volume = vol;
        }
    }
}

} // namespace mordane

/*
 * Drives the backend once a frame in a fixed order: listener, then sources, then clock. The system
 * also remembers the ids of point voices, and both a scene unload and its own destruction stop
 * those still held. The backend is reached through Audio, not owned here.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace mordane
{

AudioSystem::~AudioSystem()
{
    StopPointVoices();
}

AudioSystem& AudioSystem::Get()
{
    Engine& engine = Engine::Current();
    if (AudioSystem* system = engine.GetSystem<AudioSystem>())
    {
        return *system;
    }
    return engine.AddSystem<AudioSystem>();
}

// A function-local static, built on first call, so a component registering from its constructor
// finds the list ready.
std::vector<AudioSource*>& AudioSystem::Sources()
{
    static std::vector<AudioSource*> sources;
    return sources;
}

std::vector<AudioListener*>& AudioSystem::Listeners()
{
    static std::vector<AudioListener*> listeners;
    return listeners;
}

void AudioSystem::EndFrame()
{
    AudioBackend& backend = Audio::Backend();
    if (AudioListener* listener = AudioListener::Main())
    {
        const Transform& t = listener->transform();
        backend.SetListener(t.position(), t.rotation());
    }
    // No callbacks into game code run here, so the list cannot change under the loop.
    for (AudioSource* source : Sources())
    {
        source->Sync(backend);
    }
    // Real time: a paused game still hears its menus and music.
    backend.Advance(Time::unscaledDeltaTime);
    // Pruned after Advance, which is where voices can run out. Exists, unlike IsPlaying, still
    // holds for a paused voice, so its id is kept for StopPointVoices.
    std::erase_if(pointVoices_, [&](VoiceId id) { return !backend.Exists(id); });
}

void AudioSystem::SceneUnloaded()
{
    StopPointVoices();
}

void AudioSystem::ReleaseUnusedAssets()
{
    Audio::Backend().ReleaseUnused();
}

void AudioSystem::StopPointVoices()
{
    AudioBackend& backend = Audio::Backend();
    for (VoiceId id : pointVoices_)
    {
        backend.Stop(id);
    }
    pointVoices_.clear();
}

} // namespace mordane

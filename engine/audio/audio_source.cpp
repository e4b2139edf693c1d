/*
 * Plays clips for a game object through the current backend, holding voice ids rather than voices.
 * Play and PlayOneShot build VoiceSettings from the fields and keep the id they get. Sync then
 * drops ended ids and passes on changes of volume and position. Point one-shots have no source, so
 * their ids go to AudioSystem.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

#include <algorithm>

namespace mordane
{

AudioSource::AudioSource()
{
    AudioSystem::Sources().push_back(this);
    if (Engine::HasCurrent())
    {
        AudioSystem::Get();
    }
}

AudioSource::~AudioSource()
{
    // OnDisable has normally stopped everything; a source that never woke has nothing playing.
    StopEverything();
    std::erase(AudioSystem::Sources(), this);
}

void AudioSource::OnEnable()
{
    if (playOnAwake)
    {
        Play();
    }
}

void AudioSource::OnDisable()
{
    StopEverything();
}

VoiceSettings AudioSource::Settings(float volumeScale, bool oneShot) const
{
    VoiceSettings s;
    s.volume = volume * volumeScale;
    s.pitch = pitch;
    // A one-shot never loops, as Stop() reaches only the main voice and could not end it.
    s.loop = loop && !oneShot;
    s.spatialBlend = spatialBlend;
    s.position = transform().position();
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    s.oneShot = oneShot;
    return s;
}

void AudioSource::Play()
{
    AudioBackend& backend = Audio::Backend();
    // Comes before the checks, so Play without a clip or on an inactive source still ends the old
    // voice. The id may be kNoVoice here, which a backend has to accept.
    backend.Stop(voice_);
    voice_ = kNoVoice;
    if (clip == nullptr || !isActiveAndEnabled())
    {
        return;
    }
    voice_ = backend.Play(clip, Settings(1.0f, false));
    // Records what the backend was given, so that Sync sends only later changes.
    sentVolume_ = volume;
    sentStamp_ = transform().changeStamp();
}

void AudioSource::Stop()
{
    Audio::Backend().Stop(voice_);
    voice_ = kNoVoice;
}

void AudioSource::Pause()
{
    Audio::Backend().SetPaused(voice_, true);
}

void AudioSource::UnPause()
{
    Audio::Backend().SetPaused(voice_, false);
}

bool AudioSource::isPlaying() const
{
    return voice_ != kNoVoice && Audio::Backend().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const ClipPtr& oneShot, float volumeScale)
{
    if (oneShot == nullptr || !isActiveAndEnabled())
    {
        return;
    }
    VoiceId id = Audio::Backend().Play(oneShot, Settings(volumeScale, true));
    if (id != kNoVoice)
    {
        oneShots_.push_back(id);
    }
}

void AudioSource::PlayClipAtPoint(const ClipPtr& clip, const Vector3& position, float volume)
{
    VoiceSettings s;
    s.volume = volume;
    s.spatialBlend = 1.0f;
    s.position = position;
    s.oneShot = true;
    VoiceId id = Audio::Backend().Play(clip, s);
    // A null clip comes back as kNoVoice and is not tracked. Without an engine the voice plays on
    // its own, with no system to stop it.
    if (id != kNoVoice && Engine::HasCurrent())
    {
        AudioSystem::Get().AddPointVoice(id);
    }
}

void AudioSource::StopEverything()
{
    // Leaving early also avoids Backend(), which would create a silent backend if none is left at
    // teardown.
    if (voice_ == kNoVoice && oneShots_.empty())
    {
        return;
    }
    AudioBackend& backend = Audio::Backend();
    backend.Stop(voice_);
    voice_ = kNoVoice;
    for (VoiceId id : oneShots_)
    {
        backend.Stop(id);
    }
    oneShots_.clear();
}

void AudioSource::Sync(AudioBackend& backend)
{
    // Ended voices are dropped first, so a finished source returns before its transform is looked
    // at.
    if (voice_ != kNoVoice && !backend.Exists(voice_))
    {
        voice_ = kNoVoice;
    }
    std::erase_if(oneShots_, [&](VoiceId id) { return !backend.Exists(id); });
    if (voice_ == kNoVoice && oneShots_.empty())
    {
        return;
    }
    // Only the main voice follows the field; one-shots keep the volume they started with.
    if (voice_ != kNoVoice && volume != sentVolume_)
    {
        backend.SetVolume(voice_, volume);
        sentVolume_ = volume;
    }
    std::uint64_t stamp = transform().changeStamp();
    // While the source is flat the stamp is left alone, so a move made then is still sent once
    // spatialBlend rises above 0.
    if (spatialBlend > 0.0f && stamp != sentStamp_)
    {
        Vector3 position = transform().position();
        backend.SetPosition(voice_, position);
        for (VoiceId id : oneShots_)
        {
            backend.SetPosition(id, position);
        }
        sentStamp_ = stamp;
    }
}

} // namespace mordane

/*
 * Models voices as plain records in a vector, in start order. StartVoice appends one, the setters
 * change it through Find, and Advance moves its position and drops it once it has run out. An id
 * that is no longer in the list is ignored by the setters and reads as not playing or as an empty
 * description.
 */
#include "engine/audio/silent_backend.h"

#include <algorithm>
#include <cmath>

namespace mordane
{

VoiceId SilentBackend::StartVoice(const ClipPtr& clip, const VoiceSettings& settings, VoiceId id)
{
    voices_.push_back(Voice{id, clip, settings, 0.0, false});
    return id;
}

const SilentBackend::Voice* SilentBackend::Find(VoiceId id) const
{
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

SilentBackend::Voice* SilentBackend::Find(VoiceId id)
{
    // Reuses the const search. The cast is sound because this object is itself non-const here. The
    // pointer lasts only until voices_ next grows or shrinks.
    return const_cast<Voice*>(static_cast<const SilentBackend*>(this)->Find(id));
}

void SilentBackend::Stop(VoiceId voice)
{
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SilentBackend::SetPaused(VoiceId voice, bool paused)
{
    if (Voice* v = Find(voice))
    {
        v->paused = paused;
    }
}

bool SilentBackend::IsPlaying(VoiceId voice) const
{
    const Voice* v = Find(voice);
    return v != nullptr && !v->paused;
}

void SilentBackend::SetVolume(VoiceId voice, float volume)
{
    if (Voice* v = Find(voice))
    {
        v->settings.volume = volume;
    }
}

void SilentBackend::SetPosition(VoiceId voice, const Vector3& position)
{
    if (Voice* v = Find(voice))
    {
        v->settings.position = position;
    }
}

std::optional<VoiceState> SilentBackend::Describe(VoiceId voice) const
{
    const Voice* v = Find(voice);
    if (v == nullptr)
    {
        return std::nullopt;
    }
    Mix mix = MixFor(v->settings);
    return VoiceState{v->clip, v->settings, v->paused, mix.gain, mix.pan, v->seconds};
}

std::vector<VoiceId> SilentBackend::Voices() const
{
    std::vector<VoiceId> out;
    out.reserve(voices_.size());
    for (const Voice& v : voices_)
    {
        out.push_back(v.id);
    }
    return out;
}

void SilentBackend::Advance(float realSeconds)
{
    clock_ += realSeconds;
    for (Voice& v : voices_)
    {
        if (v.paused)
        {
            continue;
        }
        // At pitch 2 a step of 0.5 s moves 1 s into the clip. A negative pitch counts as 0, so the
        // voice stands still rather than running backwards.
        v.seconds += static_cast<double>(realSeconds) * std::max(v.settings.pitch, 0.0f);
        double length = v.clip->length();
        if (v.settings.loop && length > 0.0)
        {
            // Keeps the overshoot: a 2.5 s loop that reaches 2.75 s goes on from 0.25 s. The
            // length test above avoids fmod by zero, which gives NaN.
            v.seconds = std::fmod(v.seconds, length);
        }
    }
    // Erased after the loop, since removing voices inside it would invalidate its iterators.
    std::erase_if(voices_, [](const Voice& v) { return !v.settings.loop && v.seconds >= v.clip->length(); });
}

} // namespace mordane

/*
 * Keeps the play log and works out gain and pan, leaving the voices to derived backends. Play logs
 * the clip and passes it to StartVoice with a fresh id.
 */
#include "engine/audio/audio_backend.h"

#include <atomic>

namespace mordane
{
namespace
{
// Shared by all backends, so ids keep rising across a change of backend; it starts at 1 because 0
// is kNoVoice.
std::atomic<VoiceId> gNextVoice{1};
} // namespace

VoiceId AudioBackend::Play(const ClipPtr& clip, const VoiceSettings& settings)
{
    if (clip == nullptr)
    {
        return kNoVoice;
    }
    // Logged before StartVoice, so the clip counts as played even if no voice starts.
    played_.push_back(PlayRecord{clip->name(), settings.volume, clock_, settings.oneShot});
    if (played_.size() > kKeptRecords)
    {
        played_.pop_front();
    }
    ++counts_[clip->name()];
    return StartVoice(clip, settings, gNextVoice.fetch_add(1));
}

void AudioBackend::SetListener(const Vector3& position, const Quaternion& rotation)
{
    listenerPosition_ = position;
    listenerRotation_ = rotation;
}

bool AudioBackend::WasPlayed(std::string_view clip) const
{
    return PlayCount(clip) > 0;
}

int AudioBackend::PlayCount(std::string_view clip) const
{
    auto it = counts_.find(std::string(clip));
    return it == counts_.end() ? 0 : it->second;
}

void AudioBackend::ClearLog()
{
    played_.clear();
    counts_.clear();
}

AudioBackend::Mix AudioBackend::MixFor(const VoiceSettings& s) const
{
    // Inverse-distance rolloff from minDistance, held at maxDistance; the blend fades between
    // flat and placed.
    float blend = Clamp01(s.spatialBlend);
    float volume = Clamp01(s.volume);
    if (blend <= 0.0f)
    {
        return {volume, 0.0f};
    }
    Vector3 offset = s.position - listenerPosition_;
    float distance = glm::length(offset);
    // The floor keeps a minDistance of 0 from silencing the voice at any distance.
    float minDistance = std::max(s.minDistance, 0.01f);
    // With minDistance 2, a source 8 m away gets 2 / 8 = 0.25. The inner max stops a maxDistance
    // below minDistance from lifting the result above 1.
    float attenuation = distance <= minDistance
                            ? 1.0f
                            : minDistance / std::min(distance, std::max(s.maxDistance, minDistance));
    float pan = 0.0f;
    if (distance > 1e-4f)
    {
        // Turns the offset into the listener's own axes: 3 m to the right and 4 m ahead gives 3 /
        // 5 = 0.6.
        Vector3 local = glm::inverse(listenerRotation_) * offset;
        pan = Clamp(local.x / distance, -1.0f, 1.0f) * blend;
    }
    return {volume * LerpUnclamped(1.0f, attenuation, blend), pan};
}

} // namespace mordane

#pragma once
// What plays sound: voices started from clips, each with its own volume, pitch, loop and place.
// Every backend keeps the same log of what was played (the console's `assert sound`), and
// works out a voice's loudness and pan for the listener the same way. All calls come from the
// main thread.
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mordane
{

// Names one voice for as long as it plays. Ids are never reused in a process, so an id kept
// after its voice ended (or after the backend changed) simply reads as not playing.
using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceSettings
{
    float volume = 1.0f; // 0 to 1, before distance attenuation
    float pitch = 1.0f;  // playback rate: 2 is an octave up and lasts half as long
    bool loop = false;
    float spatialBlend = 0.0f;  // 0 flat (no pan, no distance), 1 fully placed at `position`
    Vector3 position{0.0f};     // world position, metres
    float minDistance = 1.0f;   // full volume within this distance
    float maxDistance = 500.0f; // beyond this the sound gets no quieter
    bool oneShot = false;       // only marks the log entry
};

struct PlayRecord
{
    std::string clip;
    float volume = 0.0f;
    double time = 0.0; // seconds of the backend's clock
    bool oneShot = false;
};

struct VoiceState
{
    ClipPtr clip;
    VoiceSettings settings;
    bool paused = false;
    float gain = 0.0f;    // volume after attenuation, what the mixer hears
    float pan = 0.0f;     // -1 left, 0 centre, 1 right
    double seconds = 0.0; // how far into the clip (silent backend; the mixer does not report it)
};

class AudioBackend
{
  public:
    // Kept entries, oldest dropped first; WasPlayed counts survive the drop.
    static constexpr std::size_t kKeptRecords = 4096;

    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Starts a voice and logs it. kNoVoice for a null clip or when nothing can play.
    VoiceId Play(const ClipPtr& clip, const VoiceSettings& settings);
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Started, not ended, stopped or stolen, and not paused.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Playing or paused.
    virtual bool Exists(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPosition(VoiceId voice, const Vector3& position) = 0;
    virtual std::optional<VoiceState> Describe(VoiceId voice) const = 0;
    virtual int VoiceCount() const = 0;
    // Every voice playing or paused, so a caller can pause what is sounding and resume it later.
    virtual std::vector<VoiceId> Voices() const = 0;

    // The ears: panning and attenuation are worked out from here (the camera's listener).
    void SetListener(const Vector3& position, const Quaternion& rotation);
    // Moves the backend's clock on by real seconds; ends voices whose clip has run out and
    // applies moved sources and listener.
    virtual void Advance(float realSeconds) = 0;
    // Drops data made for clips that nothing else holds and no voice plays.
    virtual void ReleaseUnused() {}
    double clock() const { return clock_; }

    const std::deque<PlayRecord>& played() const { return played_; }
    bool WasPlayed(std::string_view clip) const;
    int PlayCount(std::string_view clip) const;
    void ClearLog();

  protected:
    virtual VoiceId StartVoice(const ClipPtr& clip, const VoiceSettings& settings, VoiceId id) = 0;

    struct Mix
    {
        float gain = 0.0f;
        float pan = 0.0f;
    };
    Mix MixFor(const VoiceSettings& settings) const;

    double clock_ = 0.0;

  private:
    Vector3 listenerPosition_{0.0f};
    Quaternion listenerRotation_ = IdentityRotation();
    std::deque<PlayRecord> played_;
    std::unordered_map<std::string, int> counts_;
};

} // namespace mordane

#pragma once
// The headless backend: plays nothing, but keeps every voice's state as a real mixer would.
// A voice runs through its clip as Advance moves the clock (at its pitch), so a one-shot stops
// playing when its clip would have ended and a loop goes round. No voice limit.
#include "engine/audio/audio_backend.h"

#include <vector>

namespace mordane
{

class SilentBackend final : public AudioBackend
{
  public:
    const char* name() const override { return "silent"; }
    void Stop(VoiceId voice) override;
    void StopAll() override { voices_.clear(); }
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    bool Exists(VoiceId voice) const override { return Find(voice) != nullptr; }
    void SetVolume(VoiceId voice, float volume) override;
    void SetPosition(VoiceId voice, const Vector3& position) override;
    std::optional<VoiceState> Describe(VoiceId voice) const override;
    int VoiceCount() const override { return static_cast<int>(voices_.size()); }
    std::vector<VoiceId> Voices() const override;
    void Advance(float realSeconds) override;

  protected:
    VoiceId StartVoice(const ClipPtr& clip, const VoiceSettings& settings, VoiceId id) override;

  private:
    struct Voice
    {
        VoiceId id = kNoVoice;
        ClipPtr clip;
        VoiceSettings settings;
        double seconds = 0.0; // into the clip
        bool paused = false;
    };
    const Voice* Find(VoiceId id) const;
    Voice* Find(VoiceId id);

    std::vector<Voice> voices_;
};

} // namespace mordane

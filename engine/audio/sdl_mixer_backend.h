#pragma once
// The desktop backend on SDL2_mixer: 48 mixer channels, one voice a channel. When every channel
// is busy the quietest voice is stolen (one-shots before loops, the oldest among equals).
// SDL_mixer has no pitch control, so a pitched voice plays a resampled copy of its clip; copies
// are made once and cached per clip and pitch step.
#include "engine/audio/audio_backend.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace mordane
{

class SdlMixerBackend final : public AudioBackend
{
  public:
    static constexpr int kChannels = 48;

    // Opens the sound device; nullptr with the reason in `error` when there is none (no
    // device, an unknown SDL_AUDIODRIVER). Only one can be open at a time.
    static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    bool Exists(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPosition(VoiceId voice, const Vector3& position) override;
    std::optional<VoiceState> Describe(VoiceId voice) const override;
    int VoiceCount() const override;
    std::vector<VoiceId> Voices() const override;
    void Advance(float realSeconds) override;
    void ReleaseUnused() override { PurgeChunks(); }

    // Chunks made so far (one a clip and pitch step).
    std::size_t cachedChunks() const { return chunks_.size(); }

  protected:
    VoiceId StartVoice(const ClipPtr& clip, const VoiceSettings& settings, VoiceId id) override;

  private:
    SdlMixerBackend(int frequency, std::uint16_t format, int channels);

    struct Channel
    {
        VoiceId id = kNoVoice;
        ClipPtr clip;
        VoiceSettings settings;
        bool paused = false;
        Mix applied;             // what the mixer was last told
        std::uint64_t order = 0; // start order, for stealing the oldest
        std::uint32_t finishSeen = 0;
    };
    struct Chunk
    {
        ClipPtr clip; // keeps the key's address from being reused while cached
        std::vector<std::uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    int FindChannel(VoiceId voice) const;
    int FreeChannel();
    Mix_Chunk* ChunkFor(const ClipPtr& clip, float pitch);
    void Apply(int channel, bool force);
    void Release(int channel);
    void DrainFinished();
    void PurgeChunks();

    int deviceFrequency_;
    std::uint16_t deviceFormat_;
    int deviceChannels_;
    std::array<Channel, kChannels> channels_;
    std::map<std::pair<const AudioClip*, int>, Chunk> chunks_;
    std::uint64_t started_ = 0;
};

} // namespace mordane

#pragma once
// A sound held in memory: interleaved signed 16-bit PCM at 44100 Hz, mono or stereo.
// Clips are shared and immutable once made; sources and voices keep a ClipPtr so a clip
// outlives every voice still playing it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mordane
{

class AudioClip
{
  public:
    static constexpr int kFrequency = 44100;

    // samples are interleaved when channels is 2; their count must be a multiple of channels.
    AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return kFrequency; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // Sample frames: one sample a channel.
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(kFrequency); }

  private:
    std::string name_;
    int channels_ = 1;
    std::vector<std::int16_t> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace mordane

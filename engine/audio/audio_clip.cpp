/*
 * Takes over the name and samples, and asserts whole frames of one or two channels, as frames()
 * divides by that count.
 */
#include "engine/audio/audio_clip.h"

#include <cassert>
#include <utility>

namespace mordane
{

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples))
{
    assert(channels_ == 1 || channels_ == 2);
    assert(samples_.size() % static_cast<std::size_t>(channels_) == 0);
}

} // namespace mordane

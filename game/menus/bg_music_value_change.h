#pragma once
// A music-volume slider: every frame it hands its slider's value to the sound service as the
// volume of the music named `musicName`. The value itself is not kept anywhere.
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <string>

namespace mordane
{

class Slider;

class BgMusicValueChange final : public Component
{
  public:
    std::string musicName;

    void Start() override;
    void Update() override;

  private:
    Handle<Slider> slider_;
};

} // namespace mordane

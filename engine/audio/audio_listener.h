#pragma once
// The ears of the scene, normally on the main camera. Panning and distance are worked out
// from the first enabled listener each frame; with none, the last known pose stays.
#include "engine/core/component.h"

namespace mordane
{

class AudioListener final : public Component
{
  public:
    AudioListener();
    ~AudioListener() override;

    // The first enabled listener on an active object, or nullptr.
    static AudioListener* Main();
};

} // namespace mordane

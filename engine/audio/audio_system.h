#pragma once
// Plugs sound into the engine's frame: at the end of each frame it places the listener, lets
// playing sources follow their objects, and moves the backend's clock on by the real step.
// Added to the current engine by the first source, listener or point one-shot.
#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

#include <vector>

namespace mordane
{

class AudioSource;
class AudioListener;

class AudioSystem final : public EngineSystem
{
  public:
    ~AudioSystem() override;
    // The current engine's audio system, added on first use.
    static AudioSystem& Get();

    void EndFrame() override;
    void SceneUnloaded() override;
    void ReleaseUnusedAssets() override;

    // Live components, in creation order; they enter and leave in their constructor/destructor.
    static std::vector<AudioSource*>& Sources();
    static std::vector<AudioListener*>& Listeners();

    void AddPointVoice(VoiceId voice) { pointVoices_.push_back(voice); }

  private:
    void StopPointVoices();

    std::vector<VoiceId> pointVoices_;
};

} // namespace mordane

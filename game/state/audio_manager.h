#pragma once
// The sound service: plays, stops and sets the volume of authored sounds by exact name. One
// source per record; survives scene loads; keeps nothing in the profile.
#include "game/state/sound.h"

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/session.h"

#include <set>
#include <string>
#include <vector>

namespace mordane
{

class AudioManager final : public Component
{
  public:
    static AudioManager* Instance() { return instance_.Get(); }

    std::vector<Sound> sounds; // authored; the first record of a name wins

    void Awake() override;

    void Play(const std::string& name);
    void Stop(const std::string& name);
    void SetBgMusicVolume(const std::string& name, float vol);
    void SetMasterVolume(float vol);
    // The last master volume set (1 until then), for a volume slider to start from.
    float masterVolume() const { return masterVolume_; }

    // The record of that name, or nullptr.
    Sound* Find(const std::string& name);

  private:
    Sound* Lookup(const std::string& name);

    static inline InstanceHandle<AudioManager> instance_;
    std::set<std::string> warned_;
    float masterVolume_ = 1.0f;
};

} // namespace mordane

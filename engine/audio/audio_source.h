#pragma once
// A component that plays clips from its object. One main voice (Play restarts it, never
// overlaps it) plus any number of one-shots on top. Changes to `volume` reach the playing
// voice at the end of the frame; pitch, loop and the distances take effect at the next Play.
// Sounds run in real time: a time scale of 0 does not pause them (the game decides).
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

#include <cstdint>
#include <vector>

namespace mordane
{

class AudioSource final : public Component
{
  public:
    ClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;  // plays `clip` each time the source is enabled
    float spatialBlend = 0.0f; // 0 flat, 1 placed at the object (follows it while playing)
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    AudioSource();
    ~AudioSource() override;

    void OnEnable() override;
    // A disabled or destroyed source falls silent, its one-shots too.
    void OnDisable() override;

    // Starts `clip` from the beginning; a voice already playing is stopped first.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // The main voice is playing (not paused, not ended). One-shots do not count.
    bool isPlaying() const;
    // Plays a clip over whatever is playing, at volume x volumeScale, without touching the
    // main voice; each call adds a voice.
    void PlayOneShot(const ClipPtr& oneShot, float volumeScale = 1.0f);
    // A one-shot fully placed at a world position, owned by no object. Stopped when the scene
    // is unloaded.
    static void PlayClipAtPoint(const ClipPtr& clip, const Vector3& position, float volume = 1.0f);

    VoiceId voice() const { return voice_; }

  private:
    friend class AudioSystem;
    VoiceSettings Settings(float volumeScale, bool oneShot) const;
    // End of frame: follow the object, pass on a changed volume, forget ended voices.
    void Sync(AudioBackend& backend);
    void StopEverything();

    VoiceId voice_ = kNoVoice;
    float sentVolume_ = 1.0f;
    std::vector<VoiceId> oneShots_;
    std::uint64_t sentStamp_ = 0;
};

} // namespace mordane

#pragma once
// The process-wide sound output. Init picks the backend once at start-up: the silent one when
// headless, SDL2_mixer on the desktop, falling back to silent (with one warning) when no sound
// device opens. Until Init runs, a silent backend stands in, so unit tests need no set-up.
#include "engine/audio/audio_backend.h"

#include <memory>
#include <string_view>

namespace mordane
{

class Audio
{
  public:
    static void Init(bool headless);
    // Stops every voice and closes the device; the silent stand-in takes over again.
    static void Shutdown();
    static AudioBackend& Backend();
    static bool IsSilent();
    // Puts a backend in place (tests); the previous one is closed.
    static void UseBackend(std::unique_ptr<AudioBackend> backend);

    // The console's `assert sound NAME` and `sound clear`.
    static bool WasPlayed(std::string_view clip) { return Backend().WasPlayed(clip); }
    static void ClearLog() { Backend().ClearLog(); }
};

} // namespace mordane

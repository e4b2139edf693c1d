/*
 * Owns the process's one sound backend in a function-local static; Backend() fills an empty slot
 * with a silent one.
 */
#include "engine/audio/audio.h"

#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/silent_backend.h"
#include "engine/log/log.h"

#include <string>

namespace mordane
{
namespace
{
std::unique_ptr<AudioBackend>& Current()
{
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
} // namespace

void Audio::Init(bool headless)
{
    // The old backend is destroyed before another opens, so the two never overlap.
    Current().reset();
    if (headless)
    {
        Current() = std::make_unique<SilentBackend>();
        return;
    }
    std::string error;
    if (auto mixer = SdlMixerBackend::Open(error))
    {
        Current() = std::move(mixer);
        return;
    }
    Log::Warning("no sound device (" + error + "): the game plays silently");
    Current() = std::make_unique<SilentBackend>();
}

void Audio::Shutdown()
{
    Current().reset();
}

AudioBackend& Audio::Backend()
{
    if (!Current())
    {
        Current() = std::make_unique<SilentBackend>();
    }
    // The reference is good only until Init, Shutdown or UseBackend replaces the backend, so fetch
    // it again rather than storing it.
    return *Current();
}

bool Audio::IsSilent()
{
    return dynamic_cast<SilentBackend*>(&Backend()) != nullptr;
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend)
{
    Current().reset();
    Current() = std::move(backend);
}

} // namespace mordane

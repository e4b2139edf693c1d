/*
 * Lists each listener with AudioSystem for as long as it lives, and picks the first active one as
 * the ears.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

#include <algorithm>

namespace mordane
{

AudioListener::AudioListener()
{
    AudioSystem::Listeners().push_back(this);
    // Makes sure the engine has an audio system to use the list; without an engine the listener is
    // only listed.
    if (Engine::HasCurrent())
    {
        AudioSystem::Get();
    }
}

AudioListener::~AudioListener()
{
    std::erase(AudioSystem::Listeners(), this);
}

AudioListener* AudioListener::Main()
{
    for (AudioListener* l : AudioSystem::Listeners())
    {
        if (l->isActiveAndEnabled())
        {
            return l;
        }
    }
    return nullptr;
}

} // namespace mordane

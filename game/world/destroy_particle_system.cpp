/*
 * Checks its particle system every frame; an object without one is left in place.
 */
#include "game/world/destroy_particle_system.h"

#include "engine/core/game_object.h"
#include "engine/graphics/particle_system.h"

namespace mordane
{

void DestroyParticleSystem::Update()
{
    if (const ParticleSystem* ps = GetComponent<ParticleSystem>(); ps != nullptr && ps->isStopped())
    {
        Destroy(&gameObject());
    }
}

} // namespace mordane

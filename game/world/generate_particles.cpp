/*
 * Start corrects a negative chance, then makes a single draw and, on a win, spawns the particles
 * as a child at the object's own position and rotation.
 */
#include "game/world/generate_particles.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/log/log.h"

namespace mordane
{
namespace
{
constexpr int kMinChance = 1;
constexpr int kMaxChance = 100;
} // namespace

// A chance of 50 wins on draws 1 to 49, out of 99 possible values.
void GenerateParticles::Start()
{
    if (particleChance < 0)
    {
        Log::Warning("ParticleChance is an invalid number. Clamping the value to make it valid");
        // Only negative values get here, and they become 1; values above 100 are left as they are
        // and win every draw.
        particleChance = Clamp(particleChance, kMinChance, kMaxChance);
    }
    if (particleChance == 0)
    {
        Log::Warning(
            "ParticleChance is zero. Consider disabling the script since no particles will be generated");
        return;
    }
    // A draw in [1, 100): a chance of 1 never wins, 100 or more always does.
    if (Random::Range(kMinChance, kMaxChance) < particleChance && particles != nullptr)
    {
        Instantiate(particles, transform().position(), transform().rotation(), &transform());
    }
}

} // namespace mordane

/*
 * Emits and moves particles on the game clock. Play restarts the cycle and fires a burst; Update
 * adds the steady rate, ends or repeats the cycle, then moves and removes particles. Bursts and
 * the steady rate both go through Emit, which applies the quality share and the particle cap.
 */
#include "engine/graphics/particle_system.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/render_settings.h"

#include <algorithm>

namespace mordane
{
namespace
{
// Lower quality levels emit fewer particles (level 0: a quarter).
float QualityShare() { return 0.25f + 0.15f * static_cast<float>(std::clamp(RenderSettings::qualityLevel, 0, 5)); }

Vector3 RandomDirection(const Vector3& axis, float spreadDegrees)
{
    // Uniform on the sphere, then folded into the cone around `axis`.
    const float z = Random::Range(-1.0f, 1.0f);
    // A uniform z with a uniform angle spreads points evenly over the sphere, without crowding at
    // the poles.
    const float a = Random::Range(0.0f, 2.0f * kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    Vector3 d(r * std::cos(a), r * std::sin(a), z);
    if (spreadDegrees >= 179.0f)
    {
        return d;
    }
    const float t = spreadDegrees / 180.0f;
    return Normalized(Lerp(axis, d, t) + axis * (1.0f - t));
}
} // namespace

void ParticleSystem::Awake()
{
    if (playOnAwake)
    {
        Play();
    }
}

void ParticleSystem::Play()
{
    emitting_ = true;
    elapsed_ = 0.0f;
    rateDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Emit(int count)
{
    // At quality level 0 a burst of 20 gives 5. A positive count yields at least 1, so small
    // effects do not vanish; zero or less yields none.
    const int scaled = std::max(count > 0 ? 1 : 0, static_cast<int>(static_cast<float>(count) * QualityShare()));
    const Vector3 origin = transform().position();
    const Vector3 axis = transform().up();
    // Particles over the cap are dropped, not held for later.
    for (int i = 0; i < scaled && static_cast<int>(particles_.size()) < maxParticles; ++i)
    {
        Particle p;
        const Vector3 dir = RandomDirection(axis, spread);
        p.position = origin + dir * Random::Range(0.0f, emitRadius);
        p.velocity = dir * Random::Range(startSpeedMin, startSpeedMax);
        p.lifetime = Random::Range(startLifetimeMin, startLifetimeMax);
        p.size = Random::Range(startSizeMin, startSizeMax);
        p.spin = Random::Range(0.0f, 360.0f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Update()
{
    const float dt = Time::deltaTime;
    if (emitting_)
    {
        elapsed_ += dt;
        // Carries the fraction between frames: 10 a second with a 0.25 s step makes 2.5, so 2 are
        // emitted and 0.5 stays for the next frame.
        rateDebt_ += rateOverTime * dt;
        const int due = static_cast<int>(rateDebt_);
        if (due > 0)
        {
            rateDebt_ -= static_cast<float>(due);
            Emit(due);
        }
        if (elapsed_ >= duration)
        {
            if (loop)
            {
                elapsed_ = 0.0f;
                Emit(burstCount);
            }
            else
            {
                emitting_ = false;
            }
        }
    }
    // With drag 2 and a 0.25 s step half the speed stays. The floor of 0 stops a long step from
    // reversing the motion.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_)
    {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
    }
    // Drops expired particles after ageing, so the survivors have age / lifetime below 1.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

Color ParticleSystem::ColorAt(const Particle& p) const { return Lerp(startColor, endColor, p.age / p.lifetime); }

float ParticleSystem::SizeAt(const Particle& p) const
{
    // Halfway through its life, a particle of size 0.2 with factor 1.5 is drawn at 0.2 x 1.25 =
    // 0.25.
    return p.size * LerpUnclamped(1.0f, endSizeFactor, Clamp01(p.age / p.lifetime));
}

} // namespace mordane

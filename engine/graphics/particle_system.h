#pragma once
// A simple particle emitter: bursts and a steady rate over a duration, particles in world space
// with gravity, fading size and colour over their life. The renderer draws them as billboards.
#include "engine/core/component.h"
#include "engine/core/math.h"

#include <vector>

namespace mordane
{

struct Particle
{
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.2f;
    float spin = 0.0f;
};

class ParticleSystem : public Component
{
  public:
    // Settings, as authored on the effect template.
    float duration = 1.0f;      // seconds of emission
    bool loop = false;
    bool playOnAwake = true;
    float rateOverTime = 0.0f;  // particles a second while emitting
    int burstCount = 20;        // particles at the start of each cycle
    float startLifetimeMin = 0.5f;
    float startLifetimeMax = 1.0f;
    float startSpeedMin = 1.0f;
    float startSpeedMax = 4.0f;
    float startSizeMin = 0.2f;
    float startSizeMax = 0.5f;
    float endSizeFactor = 1.5f; // size at the end of a life, as a factor of the start size
    Color startColor{1.0f, 0.8f, 0.4f, 1.0f};
    Color endColor{0.3f, 0.3f, 0.3f, 0.0f};
    float gravity = 0.0f;       // metres per second squared, downwards
    float drag = 0.0f;          // fraction of speed lost per second
    float spread = 180.0f;      // cone half-angle around the object's up, degrees (180 = sphere)
    float emitRadius = 0.1f;
    bool additive = true;       // glow (fire, sparks) rather than blend (smoke)
    int maxParticles = 256;

    void Awake() override;
    void Update() override;

    void Play();
    void Stop(); // stops emitting; live particles finish their lives
    void Emit(int count);
    bool isPlaying() const { return emitting_; }
    // Neither emitting nor showing a particle: the effect is over.
    bool isStopped() const { return !emitting_ && particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

  private:
    std::vector<Particle> particles_;
    float elapsed_ = 0.0f;
    float rateDebt_ = 0.0f;
    bool emitting_ = false;
};

} // namespace mordane

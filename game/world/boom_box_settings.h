#pragma once
// The settings records a BoomBox is edited with: each switches one part of the explosion show on
// or off and holds what that part needs. Plain records; templates fill them in.
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <vector>

namespace mordane
{

struct Template;
class Transform;

// Area push on nearby bodies and the camera shake.
struct ExplosiveForce
{
    bool addExplosiveForce = false; // also removes the exploding object 0.1 s later
    float explosionRadius = 5.0f;   // metres
    float explosionPower = 10.0f;   // newtons, continuous force over one physics step
    bool shakeTheCamera = false;
    float shakePower = 0.0f; // metres of jitter handed to the camera shake
};

struct AudioComponents
{
    bool playExplosionAudio = false;
    std::vector<ClipPtr> explosionSound; // one is picked at random per blast
};

struct ExplosionParticles
{
    bool generateParticles = false;
    const Template* explosionEffect = nullptr;
};

struct EmitLight
{
    bool emitLight = false;
    const Template* lightTemplate = nullptr; // the flash light
};

struct Shrapnel
{
    bool generateShrapnel = false;
    int shrapnelMin = 0; // fragments a blast: [shrapnelMin, shrapnelMax), the top excluded
    int shrapnelMax = 0;
    bool randomizeScale = false;
    float scaleVariation = 0.25f; // scale (and mass) drawn in 1 +- this
    float lifeSpan = 0.0f;        // game seconds a fragment stays; 0 keeps it
    std::vector<const Template*> shrapnelFragments;
    Handle<Transform> shrapnelOrigin; // where fragments, particles and the flash appear; empty = own
};

// An extra push along a chosen direction (the direction object's up) for wreckage and fragments.
struct ForceDirection
{
    bool useForceDirection = false;
    Handle<Transform> directionTransform;
    float directionStrength = 0.0f; // newtons
};

// The range each fragment's random push (newtons, per axis) is drawn from.
struct Force
{
    Vector3 minForce{-10.0f, 10.0f, -10.0f};
    Vector3 maxForce{10.0f, 20.0f, 10.0f};
};

struct Wreckage
{
    bool generateWreckage = false;
    std::vector<const Template*> wreckedObject; // the first three are used
};

struct SmokeParticles
{
    bool generateSmoke = false;
    const Template* smokeSystem = nullptr;
};

} // namespace mordane

#pragma once
// The explosion show of an explodable target: its detonation calls Explode once. Each part (area
// push and camera shake, particles, flash, sound, wreckage, shrapnel, smoke) has its own settings
// record and switch. Spawned particles and flashes go under "_EffectsContainer", fragments under
// "_ShrapnelContainer", so a busy level keeps its object list tidy.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/world/boom_box_settings.h"

namespace mordane
{

class GameObject;

class BoomBox final : public Component
{
  public:
    static constexpr const char* kEffectsContainerName = "_EffectsContainer";
    static constexpr const char* kShrapnelContainerName = "_ShrapnelContainer";
    // Lift of the area push: the apparent centre sits this far below the blast.
    static constexpr float kUpwardsModifier = 3.0f;
    // The exploded object stays this long after an area push, so the push sees its last frame.
    static constexpr float kSelfDestroySeconds = 0.1f;

    ExplosiveForce explosiveForce;
    AudioComponents explosionAudio;
    ExplosionParticles explosionParticles;

  private:
    Handle<GameObject> effectsContainer;

  public:
    EmitLight lights;
    Shrapnel shrapnel;

  private:
    Handle<GameObject> shrapnelContainer;

  public:
    ForceDirection forceDirection;
    Force shrapnelForce;

  private:
    float randomForceX = 0.0f; // the last push drawn for a fragment; wreckage reuses it
    float randomForceY = 0.0f;
    float randomForceZ = 0.0f;

  public:
    Wreckage wreckage;
    SmokeParticles smokeParticles;

    // Where the wreck pieces appear, from the exploding object (entry i for wreckedObject i).
    static constexpr Vector3 kWreckOffsets[3] = {{2.5f, 2.5f, 0.0f}, {-2.5f, 5.0f, 0.0f}, {0.0f, 9.0f, 0.0f}};

    void Start() override;

    void Explode();

    GameObject* effectsParent() const { return effectsContainer.Get(); }
    GameObject* shrapnelParent() const { return shrapnelContainer.Get(); }
    Vector3 lastRandomForce() const { return {randomForceX, randomForceY, randomForceZ}; }

  private:
    static GameObject* FindOrMakeContainer(const char* name);
    Transform& ShrapnelOrigin() const;
    void AreaPush(const Vector3& centre);
    void SpawnWreckage(const Vector3& centre, const Quaternion& rotation);
    void SpawnShrapnel(const Vector3& origin);
    // The fragment's random push, then the directed one when that is on.
    void PushPiece(GameObject& piece);
};

} // namespace mordane

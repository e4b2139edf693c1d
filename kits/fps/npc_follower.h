#pragma once
// A hostage's legs: told where to go (MoveTo), it walks there with its CharacterController,
// turning to face its way and stepping around walls in front of it, under gravity.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace mordane
{

class AudioSource;

class NpcFollower : public Component
{
  public:
    // Set once the hostage has been told to follow (its rescue trigger fired).
    bool followed = false;
    Handle<AudioSource> voiceSource;
    float walkSpeed = 2.6f; // metres a second
    float turnDegreesPerSecond = 360.0f;
    float arriveDistance = 0.4f;  // metres from the destination counted as there
    float lookAheadMetres = 1.2f; // walls closer than this in the way are walked around
    float gravity = 20.0f;

    void Awake() override;
    void Update() override;

    void MoveTo(const Vector3& destination);
    void Stop();
    bool moving() const { return moving_; }
    const Vector3& destination() const { return destination_; }

  private:
    // The way to walk: straight at the goal when clear, else the nearest clear turn off it.
    Vector3 SteerAround(const Vector3& wanted) const;

    Vector3 destination_{0.0f};
    bool moving_ = false;
    float verticalSpeed_ = 0.0f;
};

} // namespace mordane

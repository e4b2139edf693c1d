#pragma once
// An enemy's legs, owned by its brain (not a component): walks towards a goal point or along a
// direction, looks a little way ahead a few times a second and turns aside from what blocks the
// way, lets the capsule slide along walls, falls under gravity and turns the body to face where
// the brain wants to look (or the way it walks).
#include "engine/core/math.h"

namespace mordane
{

class CharacterController;
class Transform;

class NpcMover
{
  public:
    static constexpr float kGravity = 20.0f;         // m/s² while airborne
    static constexpr float kGroundStickSpeed = 1.0f; // m/s pressed into the floor when grounded
    static constexpr float kArriveMetres = 0.45f;
    static constexpr float kLookAheadMetres = 1.4f;
    static constexpr float kProbeHeightMetres = 0.55f; // above the feet: over a step, under a crate
    static constexpr float kStuckSpeedShare = 0.25f;   // slower than this share of the wanted speed is stuck
    static constexpr float kFacingSlackDegrees = 2.0f;
    static constexpr float kUnstickAfterSeconds = 1.2f; // held this long, it steps off
    static constexpr float kUnstickEverySeconds = 1.5f; // and again this long after, the other way
    static constexpr float kUnstickSeconds = 0.8f;      // how long a step off lasts

    float turnDegreesPerSecond = 300.0f;

    void GoTo(const Vector3& point, float speed);
    void Walk(const Vector3& direction, float speed);
    void Stop();
    void FaceTowards(const Vector3& point);
    void FaceTravel();

    // Once a think (`sinceLastProbe` seconds apart): checks the way ahead and picks a detour until
    // the next check; held in place for a while, it steps off to one side for a moment.
    void Probe(const Transform& self, float sinceLastProbe);
    // Every frame: moves the controller (or the transform when there is none) and turns.
    void Tick(Transform& self, CharacterController* controller, float deltaSeconds);

    bool hasGoal() const { return hasGoal_; }
    const Vector3& goal() const { return goal_; }
    // The goal was reached since it was set (and nothing new was asked).
    bool arrived() const { return arrived_; }
    bool moving() const { return speed_ > 0.0f && (hasGoal_ || glm::length2(direction_) > 0.0f); }
    // Seconds it has wanted to move while hardly getting anywhere.
    float stuckSeconds() const { return stuckSeconds_; }
    // The yaw it wants to face is within `degrees` of where the body points.
    bool Facing(const Transform& self, float degrees) const;

  private:
    Vector3 Wanted(const Vector3& position) const;
    float WantedYaw(const Transform& self, const Vector3& travel) const;

    Vector3 goal_{0.0f};
    Vector3 direction_{0.0f};
    Vector3 detour_{0.0f};
    Vector3 face_{0.0f};
    float speed_ = 0.0f;
    float verticalSpeed_ = 0.0f;
    float stuckSeconds_ = 0.0f;
    bool hasGoal_ = false;
    bool arrived_ = false;
    bool hasFace_ = false;
    bool hasDetour_ = false;
    float detourSide_ = 0.0f; // +1 or -1 while going round something; 0 with the way ahead clear
    float unstickLeft_ = 0.0f;
    float nextUnstick_ = kUnstickAfterSeconds; // in stuck seconds
};

} // namespace mordane

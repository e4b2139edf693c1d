/*
 * Steers one enemy body in two beats. The orders (a goal, a heading, a stop, a point to look at)
 * store what is wanted; Probe, run at intervals, casts rays and stores a detour when that way is
 * blocked; Tick, run every frame, combines the two into a move and a turn. Tick also measures how
 * long the body is held in place, and that stuck time makes a later Probe try a wide step to the
 * side.
 */
#include "kits/ai/npc_mover.h"

#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "kits/ai/ai_names.h"

namespace mordane
{
namespace
{
// Turns off the wanted way tried when it is blocked, smallest first.
constexpr float kTurnTries[] = {40.0f, 80.0f, 120.0f, 160.0f};
// Turns tried to get loose when held in place.
constexpr float kUnstickTurns[] = {100.0f, 140.0f, 60.0f};

// Drops height, so slopes and steps do not change headings, distances or speeds.
Vector3 Flat(Vector3 v)
{
    v.y = 0.0f;
    return v;
}
} // namespace

void NpcMover::GoTo(const Vector3& point, float speed)
{
    // Only a first goal, or one more than 0.1 m from the old (0.01 squared), clears arrived_, so
    // repeating the same order every frame does not undo the arrival.
    if (!hasGoal_ || glm::length2(Flat(point - goal_)) > 0.01f)
    {
        arrived_ = false;
    }
    goal_ = point;
    hasGoal_ = true;
    direction_ = vec3::zero;
    speed_ = speed;
}

void NpcMover::Walk(const Vector3& direction, float speed)
{
    hasGoal_ = false;
    arrived_ = false;
    direction_ = Normalized(Flat(direction));
    speed_ = speed;
}

// Keeps the face point and the fall speed, so a Tick after it still turns and drops the body.
void NpcMover::Stop()
{
    hasGoal_ = false;
    direction_ = vec3::zero;
    speed_ = 0.0f;
    stuckSeconds_ = 0.0f;
    hasDetour_ = false;
    detourSide_ = 0.0f;
    unstickLeft_ = 0.0f;
    nextUnstick_ = kUnstickAfterSeconds;
}

void NpcMover::FaceTowards(const Vector3& point)
{
    face_ = point;
    hasFace_ = true;
}

void NpcMover::FaceTravel()
{
    hasFace_ = false;
}

// The result is a flat heading, or zero when there is nowhere to go. Tick reads a zero with a goal
// set as arrival.
Vector3 NpcMover::Wanted(const Vector3& position) const
{
    if (speed_ <= 0.0f)
    {
        return vec3::zero;
    }
    if (hasGoal_)
    {
        const Vector3 to = Flat(goal_ - position);
        return glm::length2(to) <= kArriveMetres * kArriveMetres ? vec3::zero : Normalized(to);
    }
    return direction_;
}

void NpcMover::Probe(const Transform& self, float sinceLastProbe)
{
    const Vector3 wanted = Wanted(self.position());
    if (glm::length2(wanted) == 0.0f)
    {
        hasDetour_ = false;
        return;
    }
    const Vector3 eye = self.position() + vec3::up * kProbeHeightMetres;
    auto clear = [&eye](const Vector3& d) {
        return !Physics::Raycast(eye, d, kLookAheadMetres, ai::kSightBlockers,
                                 QueryTriggerInteraction::Ignore);
    };
    // A step off outlasts single probes, or the next one would find the way open and walk straight
    // back. With probes 0.25 s apart, 0.8 s runs out on the fourth and the fifth chooses again.
    if (unstickLeft_ > 0.0f)
    {
        unstickLeft_ -= sinceLastProbe;
        return;
    }
    hasDetour_ = false;
    if (stuckSeconds_ >= nextUnstick_)
    {
        // Held where it stands though the way looks open (another man in the way, or a pocket the
        // look-ahead does not see): step off wide on the other side for a moment.
        nextUnstick_ = stuckSeconds_ + kUnstickEverySeconds;
        // From 0 the first step off prefers the +1 side and the next one the opposite. The other
        // side is still tried at each turn, and if no ray is clear the ordinary search below runs.
        detourSide_ = detourSide_ > 0.0f ? -1.0f : 1.0f;
        for (float turn : kUnstickTurns)
        {
            for (float side : {detourSide_, -detourSide_})
            {
                const Vector3 d = Euler(0.0f, side * turn, 0.0f) * wanted;
                if (clear(d))
                {
                    detour_ = d;
                    hasDetour_ = true;
                    detourSide_ = side;
                    unstickLeft_ = kUnstickSeconds;
                    return;
                }
            }
        }
    }
    // hasDetour_ is already false here, so Tick goes straight on; clearing the side lets the next
    // obstacle be judged afresh.
    if (clear(wanted))
    {
        detourSide_ = 0.0f;
        return;
    }
    auto take = [this](const Vector3& d, float side)
    {
        detour_ = d;
        hasDetour_ = true;
        detourSide_ = side;
    };
    if (detourSide_ != 0.0f)
    {
        // Already going round: keep to that side, so a long wall or a pocket is worked round
        // instead of turned back and forth in front of.
        for (float turn : kTurnTries)
        {
            const Vector3 d = Euler(0.0f, detourSide_ * turn, 0.0f) * wanted;
            if (clear(d))
            {
                take(d, detourSide_);
                return;
            }
        }
    }
    // No side was chosen yet, or the chosen one is blocked at every turn. Both sides are tried at
    // 40 degrees before either at 80, so the smallest clear turn wins.
    for (float turn : kTurnTries)
    {
        for (float side : {1.0f, -1.0f})
        {
            const Vector3 d = Euler(0.0f, side * turn, 0.0f) * wanted;
            if (clear(d))
            {
                take(d, side);
                return;
            }
        }
    }
    // Boxed in: push on and let the capsule slide along whatever it meets.
}

// Yaw is measured from +Z towards +X: a look along +X gives 90 degrees. With nothing to look at it
// returns the present yaw, so the body holds still.
float NpcMover::WantedYaw(const Transform& self, const Vector3& travel) const
{
    Vector3 look = hasFace_ ? Flat(face_ - self.position()) : travel;
    if (glm::length2(look) < 1e-6f)
    {
        const Vector3 f = self.forward();
        return std::atan2(f.x, f.z) * kRad2Deg;
    }
    return std::atan2(look.x, look.z) * kRad2Deg;
}

// Passes no travel, so without a face point the body is compared with its own yaw and counts as
// facing.
bool NpcMover::Facing(const Transform& self, float degrees) const
{
    const Vector3 f = self.forward();
    const float now = std::atan2(f.x, f.z) * kRad2Deg;
    return std::fabs(DeltaAngle(now, WantedYaw(self, vec3::zero))) <= degrees;
}

void NpcMover::Tick(Transform& self, CharacterController* controller, float deltaSeconds)
{
    if (deltaSeconds <= 0.0f)
    {
        return;
    }
    const Vector3 position = self.position();
    Vector3 wanted = Wanted(position);
    if (hasGoal_ && speed_ > 0.0f && glm::length2(wanted) == 0.0f)
    {
        arrived_ = true;
    }
    // A detour counts only while there is somewhere to go; a leftover one must not push the body
    // off a goal it has reached.
    if (hasDetour_ && glm::length2(wanted) > 0.0f)
    {
        wanted = detour_;
    }
    Vector3 step = wanted * (speed_ * deltaSeconds);
    if (hasGoal_)
    {
        // Never overshoot the goal in one frame.
        const float left = glm::length(Flat(goal_ - position));
        if (glm::length(step) > left)
        {
            step = wanted * left;
        }
    }

    const float yaw = WantedYaw(self, wanted);
    const Quaternion turned =
        RotateTowards(self.rotation(), Euler(0.0f, yaw, 0.0f), turnDegreesPerSecond * deltaSeconds);

    // Without a working controller the transform is moved directly, and neither gravity nor the
    // stuck timer runs.
    if (controller == nullptr || !controller->enabled())
    {
        self.SetRotation(turned);
        self.SetPosition(position + step);
        return;
    }
    // Resets the fall speed on the floor, so it does not build up and slam the body down at the
    // next ledge.
    if (controller->isGrounded() && verticalSpeed_ < 0.0f)
    {
        verticalSpeed_ = -kGroundStickSpeed;
    }
    verticalSpeed_ -= kGravity * deltaSeconds;
    controller->MoveTurned(step + vec3::up * (verticalSpeed_ * deltaSeconds), turned);

    // Wanting 3 m/s and getting under 0.75 counts as stuck. Height is left out, so falling does
    // not pass for progress. One good frame clears the time and the step-off threshold together.
    const float wantedSpeed = glm::length(step) / deltaSeconds;
    const float gotSpeed = glm::length(Flat(controller->velocity()));
    if (wantedSpeed > 0.1f && gotSpeed < wantedSpeed * kStuckSpeedShare)
    {
        stuckSeconds_ += deltaSeconds;
    }
    else
    {
        stuckSeconds_ = 0.0f;
        nextUnstick_ = kUnstickAfterSeconds;
    }
}

} // namespace mordane

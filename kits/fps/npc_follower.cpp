/*
 * Walks a character towards a stored goal, one frame at a time. MoveTo and Stop only change the
 * goal and the moving flag; Update does the work, takes its heading from SteerAround and clears
 * the flag on arrival. With a CharacterController the walk and the fall go into a single Move;
 * without one the object is shifted with no gravity.
 */
#include "kits/fps/npc_follower.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_layers.h"

namespace mordane
{
namespace
{
constexpr float kProbeHeightMetres = 0.9f; // chest height: low kerbs are stepped over
constexpr float kGroundStickSpeed = 2.0f;
// Tried in this order, so the smallest turn wins and the positive side wins a tie. Straight back
// is not among them.
constexpr float kTurnTries[] = {30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f, 135.0f, -135.0f};
// Walls and props block; people (players, NPC body parts) and ignore-raycast shapes do not.
constexpr LayerMask kWallMask =
    kDefaultRaycastLayers & ~LayerBit(layers::kPlayer) & ~LayerBit(layers::kNpcDamage);
} // namespace

void NpcFollower::Awake()
{
    if (!voiceSource)
    {
        voiceSource = GetComponent<AudioSource>();
    }
}

void NpcFollower::MoveTo(const Vector3& destination)
{
    destination_ = destination;
    moving_ = true;
}

void NpcFollower::Stop()
{
    moving_ = false;
}

void NpcFollower::Update()
{
    const float dt = Time::deltaTime;
    if (dt <= 0.0f)
    {
        return;
    }
    auto* cc = GetComponent<CharacterController>();
    Vector3 walk(0.0f);
    if (moving_)
    {
        Vector3 to = destination_ - transform().position();
        // Height is ignored, so standing directly below or above the goal counts as having
        // arrived.
        to.y = 0.0f;
        const float distance = glm::length(to);
        if (distance <= arriveDistance)
        {
            moving_ = false;
        }
        else
        {
            const Vector3 way = SteerAround(to / distance);
            // The cap keeps a long frame from overshooting: 2.6 m/s over 0.2 s would be 0.52 m,
            // but with 0.45 m left the step is 0.45.
            const float step = std::min(walkSpeed * dt, distance);
            walk = way * step;
            // With x first, the angle is measured from +z: a way of (1, 0, 0) gives a yaw of 90
            // degrees.
            const float yaw = std::atan2(way.x, way.z) * kRad2Deg;
            transform().SetRotation(
                RotateTowards(transform().rotation(), Euler(0.0f, yaw, 0.0f), turnDegreesPerSecond * dt));
        }
    }
    if (cc == nullptr)
    {
        transform().Translate(walk);
        return;
    }
    // Without this reset gravity would add up during the whole walk, and stepping off a ledge
    // would start at a huge fall speed. The small downward speed also keeps the capsule pressed to
    // the ground.
    if (cc->isGrounded() && verticalSpeed_ < 0.0f)
    {
        verticalSpeed_ = -kGroundStickSpeed;
    }
    verticalSpeed_ -= gravity * dt;
    cc->Move(walk + vec3::up * (verticalSpeed_ * dt));
}

Vector3 NpcFollower::SteerAround(const Vector3& wanted) const
{
    const Vector3 eye = transform().position() + vec3::up * kProbeHeightMetres;
    RaycastHit hit;
    if (!Physics::Raycast(eye, wanted, hit, lookAheadMetres, kWallMask, QueryTriggerInteraction::Ignore))
    {
        return wanted;
    }
    for (float turn : kTurnTries)
    {
        const Vector3 d = Euler(0.0f, turn, 0.0f) * wanted;
        if (!Physics::Raycast(eye, d, hit, lookAheadMetres, kWallMask, QueryTriggerInteraction::Ignore))
        {
            return d;
        }
    }
    return wanted; // boxed in: push on and let the capsule slide
}

} // namespace mordane

/*
 * Takes a hostage from its first hit to the removal of its body. TakeNpcDamage passes forwarded
 * hits to ApplyDamage, which either plays a spaced-out pain sound or calls Die once. Die tells the
 * listeners, shuts down the follower, starts SlumpSequence and schedules the removal.
 */
#include "kits/fps/npc_health.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "kits/fps/fps_hooks.h"
#include "kits/fps/npc_follower.h"

namespace mordane
{

void NpcHealth::ApplyDamage(float amount, const Vector3& attackDir, const Vector3& /*attackerPosition*/,
                            Transform* /*attacker*/, bool byPlayer, bool /*explosion*/,
                            NpcBodyPart* /*hitBody*/, float /*bodyForce*/)
{
    if (dead_)
    {
        return;
    }
    // Recorded before Die so that death listeners can read who dealt the fatal hit; hits on a dead
    // hostage no longer change it.
    lastHitByPlayer_ = byPlayer;
    hitPoints -= amount;
    if (hitPoints <= 0.0f)
    {
        Die(attackDir);
        return;
    }
    if (Time::time >= nextPainSound_)
    {
        AudioSource::PlayClipAtPoint(AudioClips::Get(clips::kNpcPain), transform().position());
        nextPainSound_ = Time::time + kPainSoundGapSeconds;
    }
}

void NpcHealth::TakeNpcDamage(float amount, const Vector3& attackDir, const Vector3& attackerPosition,
                              Transform* attacker, bool byPlayer, bool explosion, NpcBodyPart* hitBody,
                              float bodyForce)
{
    ApplyDamage(amount, attackDir, attackerPosition, attacker, byPlayer, explosion, hitBody, bodyForce);
}

void NpcHealth::Die(const Vector3& attackDir)
{
    // Set before the listeners run, so damage dealt from inside one of them is ignored and cannot
    // cause a second death.
    dead_ = true;
    died.Call(*this);
    NpcFollower* follower = GetComponent<NpcFollower>();
    if (follower != nullptr)
    {
        if (AudioSource* voice = follower->voiceSource.Get())
        {
            voice->Stop();
        }
    }
    FpsHooks::Get().npcKilled.Call(*this);

    // The kit's own part: the hostage stops for good, falls and is cleared away later.
    if (follower != nullptr)
    {
        follower->Stop();
        follower->SetEnabled(false);
    }
    AudioSource::PlayClipAtPoint(AudioClips::Get(clips::kNpcDeath), transform().position());
    if (isActiveAndEnabled())
    {
        StartCoroutine(SlumpSequence(attackDir));
    }
    Destroy(&gameObject(), bodyRemoveDelay);
}

// Topples away from the hit (forwards when the hit had no direction).
// By value: a sequence outlives its caller's arguments.
Coroutine NpcHealth::SlumpSequence(Vector3 fallDir)
{
    Vector3 flat(fallDir.x, 0.0f, fallDir.z);
    // A hit from straight above or below leaves almost nothing once flattened, and normalizing
    // that would give no usable direction.
    if (glm::length2(flat) < 1e-6f)
    {
        flat = transform().forward();
        flat.y = 0.0f;
    }
    flat = Normalized(flat);
    // Up crossed with the fall direction gives the hinge: for a fall along +z it is +x, and a
    // positive turn tips the head towards +z.
    const Vector3 axis = Normalized(glm::cross(vec3::up, flat));
    const Quaternion start = transform().rotation();
    float t = 0.0f;
    while (t < kSlumpSeconds)
    {
        co_await NextFrame{};
        t += Time::deltaTime;
        const float k = Clamp01(t / kSlumpSeconds);
        // Squaring makes the fall speed up: halfway through, k is 0.5 and the tilt 22.5 degrees.
        // Turning from the saved start each frame keeps errors from adding up.
        transform().SetRotation(glm::angleAxis(k * k * 90.0f * kDeg2Rad, axis) * start);
    }
}

} // namespace mordane

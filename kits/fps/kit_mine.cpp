/*
 * Ages the mine until it is armed, then lets a person's step, or damage at any age, start the
 * countdown of the KitExplosive beside it.
 */
#include "kits/fps/kit_mine.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "kits/fps/kit_explosive.h"
#include "kits/fps/npc_damage_receiver.h"

namespace mordane
{

void KitMine::Update()
{
    age_ += Time::deltaTime;
}

void KitMine::OnTriggerEnter(Collider& other)
{
    if (triggered_ || !armed() || other.isTrigger())
    {
        return;
    }
    GameObject& stepper = other.gameObject();
    const bool person = stepper.CompareTag(tags::kPlayer) || stepper.layer == layers::kNpcDamage ||
                        stepper.GetComponentInParent<NpcDamageReceiver>() != nullptr;
    if (!person)
    {
        return;
    }
    AudioSource::PlayClipAtPoint(AudioClips::Get(clips::kEmpty), transform().position());
    SetOff(triggerDelay);
}

// Damage skips both the arming time and the click; the charge still waits one frame.
void KitMine::ApplyDamage(float /*amount*/)
{
    SetOff(0.0f);
}

// The charge accepts only its first countdown: a mine stepped on and then shot 0.1 s later still
// goes off at 0.35 s.
void KitMine::SetOff(float delaySeconds)
{
    triggered_ = true;
    if (auto* charge = GetComponent<KitExplosive>())
    {
        charge->Detonate(delaySeconds);
    }
}

} // namespace mordane

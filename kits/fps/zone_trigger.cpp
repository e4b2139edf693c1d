/*
 * A one-shot trigger: the physics callback passes the overlapping object to Reach, which refuses a
 * visitor that is not the player and a hostage that is gone, inactive or already following. A
 * refusal changes nothing, so a later contact can still succeed.
 */
#include "kits/fps/zone_trigger.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/tags.h"
#include "engine/physics/collider.h"
#include "kits/fps/fps_hooks.h"
#include "kits/fps/npc_follower.h"

namespace mordane
{

void ZoneTrigger::OnTriggerStay(Collider& other)
{
    Reach(other.gameObject());
}

bool ZoneTrigger::Reach(GameObject& visitor)
{
    if (fired_ || !visitor.CompareTag(tags::kPlayer))
    {
        return false;
    }
    NpcFollower* npc = npcToMove.Get();
    if (npc == nullptr || !npc->isActiveAndEnabled() || npc->followed)
    {
        return false;
    }
    npc->MoveTo(destination);
    if (!voiceSounds.empty())
    {
        if (AudioSource* voice = npc->voiceSource.Get())
        {
            voice->clip =
                voiceSounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(voiceSounds.size())))];
            voice->Play();
        }
    }
    if (GameObject* next = nextTrigger.Get())
    {
        next->SetActive(true);
    }
    // Both flags are set before the hook runs, so a handler that calls Reach again gets false.
    npc->followed = true;
    fired_ = true;
    FpsHooks::Get().hostageRescued.Call(*this, *npc);
    return true;
}

} // namespace mordane

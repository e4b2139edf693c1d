#pragma once
// A hostage's rescue volume (a trigger collider). While the player stands in it, it sends its
// hostage walking to `destination` once: a line of the hostage's voice, the next trigger shown,
// the hostage marked as following, then the game is told (FpsHooks::Get().hostageRescued).
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <vector>

namespace mordane
{

class Collider;
class GameObject;
class NpcFollower;

class ZoneTrigger : public Component
{
  public:
    Handle<NpcFollower> npcToMove;
    Vector3 destination{0.0f};
    std::vector<ClipPtr> voiceSounds;
    Handle<GameObject> nextTrigger;

    void OnTriggerStay(Collider& other) override;

    // What a visitor standing in the volume does (the console's rescue uses it directly): fires
    // when the visitor is the player and the hostage can still be sent. True when it fired.
    bool Reach(GameObject& visitor);

    bool fired() const { return fired_; }

  private:
    bool fired_ = false;
};

} // namespace mordane

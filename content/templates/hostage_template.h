#pragma once
// A hostage (tag "npcMove"): a person on the NPC damage layer with its health, its follower legs,
// its voice and a minimap marker; and, as a separate object, the rescue trigger that sends it to
// its destination when the player stands inside.
#include "engine/core/math.h"

namespace mordane
{

class GameObject;

struct HostageObjects
{
    GameObject* hostage = nullptr;
    GameObject* rescueTrigger = nullptr;
};

inline constexpr const char* kHostageTemplatePath = "Hostage";

// The hostage stands at `position` facing `yawDegrees` (0 faces +Z, 90 faces +X); the trigger is a
// box of `triggerSize` centred on `triggerCentre`; the hostage walks to `destination`. A chained
// rescue deactivates the trigger and wires it as the previous trigger's `nextTrigger`.
HostageObjects BuildHostage(const Vector3& position, float yawDegrees, const Vector3& triggerCentre,
                            const Vector3& triggerSize, const Vector3& destination);

// The hostage's own body, untouched by any trigger (the template registered under
// kHostageTemplatePath, for a level that wires its trigger itself).
GameObject* BuildHostageBody();
void RegisterHostageTemplate();

} // namespace mordane

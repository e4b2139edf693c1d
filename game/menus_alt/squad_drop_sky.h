#pragma once
// The squad's chopper at the start of a sky level: the one chosen on the vehicle screen hovers
// ahead of the player where it set the squad down, then climbs away and is gone. In any other
// mission it removes itself before the first frame.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <vector>

namespace mordane
{

class GameObject;
class Transform;
class chopperMove;

class SquadDropSky final : public Component
{
  public:
    static constexpr float kHoverSeconds = 2.5f; // game time, as is the flight
    static constexpr float kFlightSeconds = 9.0f;
    static constexpr float kClimbSpeed = 16.0f; // metres a second
    // Where it hovers and where it heads, from the spawn point: metres right, up and ahead.
    static constexpr Vector3 kHoverOffset{-6.0f, 5.0f, 24.0f};
    static constexpr Vector3 kExitOffset{-40.0f, 60.0f, 220.0f};

    std::vector<Handle<GameObject>> models; // the vehicle screen's choppers, in its order
    Handle<chopperMove> mover;
    Handle<Transform> exit; // where it flies off to

    void Start() override;

  private:
    Coroutine DropSequence();
};

} // namespace mordane

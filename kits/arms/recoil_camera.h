#pragma once
// The kick of the view, on the camera between the look pivot and the lens. Each "dorecoil"
// throws the view up (and a little aside) by its amount in degrees, never past a cap, and the
// view settles back over game time, so a kick never changes where the player is looking for good.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace mordane
{

class RecoilCamera final : public Component
{
  public:
    float maxKickDegrees = 10.0f;
    // Share of what is left of the kick that settles in a second (so it eases back, quick at first).
    float settlePerSecond = 9.0f;
    // Sideways kick as a share of the upward one, left or right at random.
    float sideShare = 0.25f;

    void Update() override;

    // A shot's recoil or a hard landing's jolt; amounts at or below 0 do nothing.
    void dorecoil(float amount);

    // Degrees still on the view: up (positive looks up) and to the right.
    float kickUp() const { return up_; }
    float kickSide() const { return side_; }

  private:
    void Apply();

    float up_ = 0.0f;
    float side_ = 0.0f;
};

} // namespace mordane

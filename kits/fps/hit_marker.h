#pragma once
// The hit marker over the crosshair: a white cross for a moment when a round lands on someone,
// a larger red one when it kills. Sits on a UI image; reads the shot record each frame.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace mordane
{

class HitMarker final : public Component
{
  public:
    static constexpr float kHitSeconds = 0.18f;
    static constexpr float kKillSeconds = 0.45f;
    static constexpr float kKillScale = 1.45f;
    Color hitColor{1.0f, 1.0f, 1.0f, 0.95f};
    Color killColor{0.95f, 0.18f, 0.12f, 1.0f};

    void LateUpdate() override;

    bool showing() const { return showing_; }
    bool showingKill() const { return showingKill_; }

  private:
    bool showing_ = false;
    bool showingKill_ = false;
};

} // namespace mordane

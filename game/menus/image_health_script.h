#pragma once
// The HUD's health bar: the player's vitals write the rounded hit points into healthScriptRef
// after every damage and heal, and the bar's own image fills by the share of what it started with.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace mordane
{

class Image;

class ImageHealthScript final : public Component
{
  public:
    float healthScriptRef = 0.0f;

    void Start() override;
    void Update() override;

    // The full bar: healthScriptRef as it was when the bar started.
    float startingHealthValue() const { return startingHealth; }

  private:
    // Never a real value, so the first frame always refreshes.
    static constexpr float kNeverShown = -555.0f;

    float oldHealth = kNeverShown;
    float startingHealth = 0.0f;
    Handle<Image> fillBar;
};

} // namespace mordane

#pragma once
// A full-screen or screen-edge colour overlay (a UI image) that fades in with a colour: the
// player's hit flashes and the HUD's heal flash. Whoever shows it activates its object first.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace mordane
{

class Image;

class PainOverlay : public Component
{
  public:
    Handle<Image> image;
    // When set, the overlay fades back out over `fadeOutSeconds` once it is in, then hides its
    // object (the hit flashes); otherwise it stays until its owner hides it (the heal flash).
    bool autoHide = false;
    float fadeOutSeconds = 0.6f;

    void Awake() override;
    void OnDisable() override;

    // From transparent to `color` over `seconds` of game time; restarts a fade already running.
    void FadeIn(Color color, float seconds);
    bool fading() const { return fading_; }

  private:
    Coroutine FadeSequence(Color color, float seconds);
    bool fading_ = false;
};

} // namespace mordane

#pragma once
// A UI picture: a named sprite (the renderer owns the pixels; an empty name is a plain colour
// rectangle) tinted by `color`, possibly nine-sliced, possibly only partly filled.
#include "engine/ui/graphic.h"

#include <string>

namespace mordane
{

class Image final : public Graphic
{
  public:
    // How a fill amount below 1 shows. Horizontal grows from the left (fillOrigin 0) or the right
    // (1); Vertical from the bottom (0) or the top (1); Radial360 sweeps from the bottom (0),
    // right (1), top (2) or left (3).
    enum class FillMethod : unsigned char
    {
        Horizontal,
        Vertical,
        Radial360,
    };

    std::string sprite;
    bool sliced = false;         // nine-slice by the sprite's border
    bool preserveAspect = false; // draw the sprite at its own aspect, centred in the rect
    // A smooth glow with no detail finer than the 3D scene's pixels (the hit flashes along the
    // screen edges): when nothing is drawn under it, it is drawn with the scene, at the scene's
    // lower resolution, for a fraction of the cost of a full-size blend.
    bool soft = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1: a health ratio at or below zero shows an empty bar.
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1.0f;
};

} // namespace mordane

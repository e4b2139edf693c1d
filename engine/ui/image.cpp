/*
 * Clamps the fill amount to 0..1, turning NaN into 0.
 */
#include "engine/ui/image.h"

#include <cmath>

namespace mordane
{

void Image::SetFillAmount(float amount)
{
    fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

} // namespace mordane

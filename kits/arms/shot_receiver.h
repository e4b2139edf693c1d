#pragma once
// What a shot of the simple arms tells the thing it hit. A component that wants to know it was
// shot (a training target) implements it; the shot looks for one on the hit object and its
// parents.
#include "engine/core/math.h"

namespace mordane
{

class ShotReceiver
{
  public:
    virtual ~ShotReceiver() = default;

    // `point` is where the ray met the collider, `direction` the way it was flying (unit).
    virtual void TakeShot(float damage, const Vector3& point, const Vector3& direction) = 0;
};

} // namespace mordane

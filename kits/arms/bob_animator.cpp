/*
 * Parameters are stored by name in two maps, and LateUpdate turns them into one offset a frame.
 * The offset is added to the rest position taken in Awake, not to the last position, so the bob
 * cannot drift. A position set by others on this object is overwritten while game time runs.
 */
#include "kits/arms/bob_animator.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace mordane
{

void BobAnimator::Awake()
{
    rest_ = transform().localPosition();
}

void BobAnimator::SetBool(const std::string& name, bool value)
{
    bools_[name] = value;
}

bool BobAnimator::GetBool(const std::string& name) const
{
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void BobAnimator::SetFloat(const std::string& name, float value)
{
    floats_[name] = {value, 0.0f};
}

void BobAnimator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime)
{
    // A name seen for the first time starts at 0, so its first damped call eases up from there.
    Smoothed& s = floats_[name];
    s.value = SmoothDamp(s.value, value, s.velocity, dampTime, deltaTime);
}

float BobAnimator::GetFloat(const std::string& name) const
{
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second.value : 0.0f;
}

void BobAnimator::LateUpdate()
{
    const float dt = Time::deltaTime;
    if (dt <= 0.0f)
    {
        return;
    }
    // Until "grounded" has been set the object counts as standing; GetBool alone would say false
    // and hold the lift.
    const bool grounded = bools_.contains(kGrounded) ? GetBool(kGrounded) : true;
    const float speed = grounded ? GetFloat(kSpeed) : 0.0f;
    if (grounded && !wasGrounded_)
    {
        dip_ = landDipMetres;
    }
    wasGrounded_ = grounded;
    // Phase follows distance, not time: at speed 4 and stride 2.2 a cycle takes 0.55 s.
    cycle_ += speed * dt / std::max(strideMetres, 0.01f);
    cycle_ -= std::floor(cycle_);
    const float size = walkingSpeed > 0.0f ? Clamp(speed / walkingSpeed, 0.0f, 2.0f) : 0.0f;
    const float ease = std::min(1.0f, easePerSecond * dt);
    lift_ += ((GetBool(kJump) || !grounded ? jumpLiftMetres : 0.0f) - lift_) * ease;
    dip_ -= dip_ * ease;
    // Two steps a cycle up and down, one sway left and right.
    const float up = std::fabs(std::sin(cycle_ * 2.0f * kPi)) * bobUpMetres * size;
    const float side = std::sin(cycle_ * 2.0f * kPi) * bobSideMetres * size;
    transform().SetLocalPosition(rest_ + Vector3(side, up + lift_ - dip_, 0.0f));
}

} // namespace mordane

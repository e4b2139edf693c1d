/*
 * OnTriggerStay starts a climb by recording the body, its legs and its starting point; Update then
 * moves the body along the path by elapsed time, and Finish gives the legs back. The climber
 * handle doubles as the "busy" state.
 */
#include "kits/fps/edge_climb.h"

#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "kits/fps/first_person_motor.h"

namespace mordane
{

void EdgeClimb::OnTriggerStay(Collider& other)
{
    GameObject& visitor = other.gameObject();
    // The trigger keeps reporting while the player is inside, so without the climbing() test every
    // call would restart the climb from the current position.
    if (climbing() || !visitor.CompareTag(tags::kPlayer) || !Input::GetButton("Jump"))
    {
        return;
    }
    Transform& body = visitor.transform();
    if (body.position().y >= top.y)
    {
        return; // already up there
    }
    climber_ = Handle<Transform>(&body);
    FirstPersonMotor* legs = visitor.GetComponent<FirstPersonMotor>();
    legs_ = Handle<FirstPersonMotor>(legs);
    if (legs != nullptr)
    {
        legs->SetEnabled(false);
    }
    from_ = body.position();
    elapsed_ = 0.0f;
}

void EdgeClimb::Update()
{
    Transform* body = climber_.Get();
    if (body == nullptr)
    {
        return;
    }
    elapsed_ += Time::deltaTime;
    const float t = climbSeconds > 0.0f ? Clamp01(elapsed_ / climbSeconds) : 1.0f;
    const float rise = upShare > 0.0f ? Clamp01(t / upShare) : 1.0f;
    // With upShare 0.6, t = 0.8 puts the body at full height and (0.8 - 0.6) / 0.4 = half way
    // across.
    const float over = upShare < 1.0f ? Clamp01((t - upShare) / (1.0f - upShare)) : 1.0f;
    Vector3 at = from_;
    at.y = Lerp(from_.y, top.y, rise);
    at.x = Lerp(from_.x, top.x, over);
    at.z = Lerp(from_.z, top.z, over);
    body->SetPosition(at);
    if (t >= 1.0f)
    {
        Finish();
    }
}

void EdgeClimb::Finish()
{
    if (FirstPersonMotor* legs = legs_.Get())
    {
        legs->SetEnabled(true);
    }
    climber_ = {};
    legs_ = {};
}

} // namespace mordane

/*
 * Turns the state of the pointer into calls on UI handlers. Step is the one path for this:
 * BeginFrame feeds it the real input and ClickAt feeds it a made-up press and release. It finds
 * the object under the point, then settles hover, release, press, drag and wheel in that order.
 * Between steps the press lives in pointer_, clickCandidate_ and drag_, which Press fills,
 * DragStep and Release read, and ForgetPress clears.
 */
#include "engine/ui/event_system.h"

#include "engine/input/input_system.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace mordane
{
namespace
{
// The live handlers on `o` that take any of `events`, as handles: a call may destroy the rest.
std::vector<Handle<PointerHandler>> HandlersOn(GameObject* o, unsigned events)
{
    std::vector<Handle<PointerHandler>> out;
    if (o == nullptr || !o->activeInHierarchy())
    {
        return out;
    }
    for (const auto& c : o->components())
    {
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (h != nullptr && h->Wants(events) && h->isActiveAndEnabled())
        {
            out.emplace_back(h);
        }
    }
    return out;
}

GameObject* ParentOf(GameObject* o)
{
    Transform* parent = o->transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

// From `o` up through its parents, the first object with a live handler for `events`.
GameObject* FindTarget(GameObject* o, unsigned events)
{
    for (; o != nullptr; o = ParentOf(o))
    {
        if (!HandlersOn(o, events).empty())
        {
            return o;
        }
    }
    return nullptr;
}

// The list of handlers is fixed before the first call, so a handler added by one of the calls
// waits for the next event. Each is checked again just before its turn, because an earlier call
// may have disabled or destroyed it. A null object gets nothing.
template <class Call> void Send(GameObject* o, unsigned events, Call call)
{
    for (const auto& h : HandlersOn(o, events))
    {
        if (PointerHandler* handler = h.Get(); handler != nullptr && handler->isActiveAndEnabled())
        {
            call(*handler);
        }
    }
}
} // namespace

EventSystem& EventSystem::Get()
{
    Engine& engine = Engine::Current();
    if (EventSystem* system = engine.GetSystem<EventSystem>())
    {
        return *system;
    }
    InputSystem::Get();
    return engine.AddSystem<EventSystem>();
}

void EventSystem::SceneUnloaded()
{
    // The handles are dropped without sending up, end of drag or exit.
    ForgetPress();
    hoverTarget_.Reset();
    pointer_.hovered.Reset();
}

GameObject* EventSystem::Raycast(const Vector2& screenPoint)
{
    CollectUiNodes(nodes_);
    return RaycastUi(nodes_, screenPoint);
}

void EventSystem::BeginFrame()
{
    // While disabled, the press and hover state stays as it was; ClickAt still works, as it calls
    // Step directly.
    if (!enabled)
    {
        return;
    }
    Step(Input::mousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
         Input::GetMouseButtonUp(0), Input::mouseScrollDelta().y);
}

GameObject* EventSystem::ClickAt(const Vector2& screenPoint)
{
    // The real pointer goes there too, so the next frame sees no move and no stale press.
    Input::InjectPointerPosition(screenPoint);
    // Without this, the down below would release the open press over the new point, and that could
    // count as a click.
    CancelPress();
    Step(screenPoint, true, true, false, 0.0f);
    // Read between the two steps, because the release clears pointer_.pressed.
    GameObject* taker = pointer_.pressed.Get();
    Step(screenPoint, false, false, true, 0.0f);
    return taker;
}

void EventSystem::Step(const Vector2& position, bool down, bool held, bool up, float wheel)
{
    // The first step has no earlier position to compare with, so it reports no movement.
    pointer_.delta = hasPosition_ ? position - pointer_.position : Vector2(0.0f);
    pointer_.position = position;
    pointer_.scrollDelta = {0.0f, wheel};
    pointer_.button = 0;
    hasPosition_ = true;

    GameObject* hit = Raycast(position);
    pointer_.hovered = hit;
    UpdateHover(hit);
    // Release comes before press, so a frame holding both the end of one press and the start of
    // the next handles them in that order.
    if (up && pressActive_)
    {
        Release(hit);
    }
    if (down)
    {
        // A down with the last press still open ends that one first, so its handlers get their up
        // before a new down.
        if (pressActive_)
        {
            Release(hit);
        }
        Press(hit);
    }
    if (pressActive_ && held)
    {
        DragStep();
    }
    if (wheel != 0.0f)
    {
        Send(FindTarget(hit, pointer_events::kScroll), pointer_events::kScroll,
             [this](PointerHandler& h) { h.OnScroll(pointer_); });
    }
}

void EventSystem::UpdateHover(GameObject* hit)
{
    GameObject* target = FindTarget(hit, pointer_events::kEnterExit);
    GameObject* old = hoverTarget_.Get();
    if (target == old)
    {
        return;
    }
    // Stored before the calls, so a handler that steps the pointer again is compared with the new
    // target.
    hoverTarget_ = target;
    Send(old, pointer_events::kEnterExit, [this](PointerHandler& h) { h.OnPointerExit(pointer_); });
    Send(target, pointer_events::kEnterExit, [this](PointerHandler& h) { h.OnPointerEnter(pointer_); });
}

void EventSystem::Press(GameObject* hit)
{
    pressActive_ = true;
    eligibleForClick_ = true;
    pointer_.pressPosition = pointer_.position;
    pointer_.dragging = false;
    GameObject* clickTarget = FindTarget(hit, pointer_events::kClick);
    GameObject* pressTarget = FindTarget(hit, pointer_events::kPress);
    // A target that only takes drags does not claim the button.
    if (clickTarget != nullptr || pressTarget != nullptr)
    {
        InputSystem::Get().ClaimMouseButton(0);
    }
    clickCandidate_ = clickTarget;
    pointer_.pressed = pressTarget != nullptr ? pressTarget : clickTarget;
    drag_ = FindTarget(hit, pointer_events::kDrag);
    Send(pressTarget, pointer_events::kPress, [this](PointerHandler& h) { h.OnPointerDown(pointer_); });
    Send(drag_.Get(), pointer_events::kDrag, [this](PointerHandler& h) { h.OnInitializeDrag(pointer_); });
}

void EventSystem::DragStep()
{
    GameObject* dragObject = drag_.Get();
    if (dragObject == nullptr)
    {
        return;
    }
    // With the default threshold of 5, a press at (100, 100) becomes a drag at (103, 104), which
    // is exactly 5 pixels away.
    if (!pointer_.dragging && glm::length(pointer_.position - pointer_.pressPosition) >= dragThresholdPixels)
    {
        pointer_.dragging = true;
        Send(dragObject, pointer_events::kDrag, [this](PointerHandler& h) { h.OnBeginDrag(pointer_); });
        // When one object takes both press and drag, the press goes on and can still end in a
        // click.
        if (GameObject* pressed = pointer_.pressed.Get(); pressed != dragObject)
        {
            Send(pressed, pointer_events::kPress, [this](PointerHandler& h) { h.OnPointerUp(pointer_); });
            pointer_.pressed.Reset();
            eligibleForClick_ = false;
        }
    }
    if (pointer_.dragging && pointer_.delta != Vector2(0.0f))
    {
        // The handle is read again because OnBeginDrag may have destroyed the object. The step
        // that begins a drag also sends its first OnDrag.
        Send(drag_.Get(), pointer_events::kDrag, [this](PointerHandler& h) { h.OnDrag(pointer_); });
    }
}

void EventSystem::Release(GameObject* hit)
{
    GameObject* pressed = pointer_.pressed.Get();
    Send(pressed, pointer_events::kPress, [this](PointerHandler& h) { h.OnPointerUp(pointer_); });
    // Looked up after OnPointerUp has run, so a button disabled by that call is no longer found.
    GameObject* clickTarget = FindTarget(hit, pointer_events::kClick);
    if (eligibleForClick_ && clickTarget != nullptr && clickCandidate_ == clickTarget)
    {
        Send(clickTarget, pointer_events::kClick, [this](PointerHandler& h) { h.OnPointerClick(pointer_); });
    }
    if (pointer_.dragging)
    {
        Send(drag_.Get(), pointer_events::kDrag, [this](PointerHandler& h) { h.OnEndDrag(pointer_); });
    }
    // Cleared last, so the up, click and end-of-drag handlers still see the pressed object and the
    // dragging flag.
    ForgetPress();
}

void EventSystem::CancelPress()
{
    if (!pressActive_)
    {
        return;
    }
    eligibleForClick_ = false;
    Release(nullptr);
}

void EventSystem::ForgetPress()
{
    pressActive_ = false;
    eligibleForClick_ = false;
    pointer_.dragging = false;
    pointer_.pressed.Reset();
    clickCandidate_.Reset();
    drag_.Reset();
}

} // namespace mordane

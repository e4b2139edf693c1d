/*
 * Moves a content rect behind a view rect by drag, wheel, coasting and spring-back. The pointer
 * handlers place the content directly, while LateUpdate carries on the motion when no drag is
 * active, measures speed during one, and reports changes of position. Everything rests on
 * ViewBounds and ContentBounds, both in the view's own space, and on CalculateOffset, which tells
 * how far the content must move to cover the view again. velocity_ links the phases: it is
 * gathered while dragging and spent after release.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <limits>

namespace mordane
{
namespace
{
// Below this speed (canvas pixels a second) coasting stops.
constexpr float kRestSpeed = 1.0f;

// Pulling content past the edge moves it less and less: half the view's size at most, about.
float RubberDelta(float overStretching, float viewSize)
{
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

} // namespace

void ScrollRect::Awake()
{
    if (GetComponent<RectTransform>() == nullptr)
    {
        gameObject().AddComponent<RectTransform>();
    }
}

void ScrollRect::OnDisable()
{
    // A disabled handler is not sent OnEndDrag, so a drag left open here would keep LateUpdate
    // from ever coasting or springing back.
    dragging_ = false;
    velocity_ = Vector2(0.0f);
}

RectTransform* ScrollRect::viewRect() const
{
    if (RectTransform* v = viewport.Get())
    {
        return v;
    }
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const
{
    const RectTransform* view = viewRect();
    if (view == nullptr)
    {
        return {};
    }
    const Rect r = view->rect();
    return {r.min(), r.max()};
}

// The corners go through world space into the view's space, so the content may have a different
// parent or scale than the view. Without content the result is the view itself, which leaves
// nothing to correct or scroll.
ScrollRect::Bounds ScrollRect::ContentBounds(const Bounds& view) const
{
    const RectTransform* c = content.Get();
    const RectTransform* v = viewRect();
    if (c == nullptr || v == nullptr)
    {
        return view;
    }
    Bounds b{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
    for (const Vector3& corner : c->GetWorldCorners())
    {
        const Vector3 p = v->transform().InverseTransformPoint(corner);
        b.min = glm::min(b.min, Vector2(p.x, p.y));
        b.max = glm::max(b.max, Vector2(p.x, p.y));
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const Vector2 excess = view.size() - b.size();
    // For example, content 120 tall in a 200-tall view has an excess of 80. With pivot 1 all of it
    // goes below, so the content rests at the top.
    for (int axis = 0; axis < 2; ++axis)
    {
        if (excess[axis] > 0.0f)
        {
            const float pivot = c->pivot()[axis];
            b.min[axis] -= excess[axis] * pivot;
            b.max[axis] += excess[axis] * (1.0f - pivot);
        }
    }
    return b;
}

// `delta` is a move not yet made, so callers can test a position before writing it. With the view
// at 0..100, content at 10..210 leaves a gap of 10 at the low edge and gives -10; content at
// -110..90 gives +10. Content counts as at least view-sized, so the two gaps cannot both be open
// on one axis.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const
{
    Vector2 offset(0.0f);
    if (movementType == MovementType::Unrestricted)
    {
        return offset;
    }
    const Bounds view = ViewBounds();
    const Bounds contentBounds = ContentBounds(view);
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (!axes[axis])
        {
            continue;
        }
        const float lo = contentBounds.min[axis] + delta[axis];
        const float hi = contentBounds.max[axis] + delta[axis];
        const float minOffset = view.min[axis] - lo;
        const float maxOffset = view.max[axis] - hi;
        if (minOffset < -0.001f)
        {
            offset[axis] = minOffset;
        }
        else if (maxOffset > 0.001f)
        {
            offset[axis] = maxOffset;
        }
    }
    return offset;
}

// An axis that is switched off keeps its current value, whatever the caller worked out for it.
void ScrollRect::SetContentPosition(Vector2 position)
{
    RectTransform* c = content.Get();
    if (c == nullptr)
    {
        return;
    }
    const Vector2 current = c->anchoredPosition();
    if (!horizontal)
    {
        position.x = current.x;
    }
    if (!vertical)
    {
        position.y = current.y;
    }
    if (position != current)
    {
        c->SetAnchoredPosition(position);
    }
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = content.Get();
    if (c == nullptr)
    {
        return;
    }
    // Real time, so lists keep moving while the game's time scale is zero.
    const float dt = Time::unscaledDeltaTime;
    const Vector2 offset = CalculateOffset(Vector2(0.0f));
    if (!dragging_ && dt > 0.0f && (offset != Vector2(0.0f) || velocity_ != Vector2(0.0f)))
    {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis)
        {
            // Past an edge the spring takes over from coasting on that axis and starts from the
            // speed the content already has, so there is no jump between the two.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f)
            {
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                velocity_[axis] = std::fabs(speed) < kRestSpeed ? 0.0f : speed;
            }
            else if (inertia)
            {
                // decelerationRate is the share of speed left after one second. Raising it to dt
                // makes the result independent of frame rate: at 0.25, half a second leaves half
                // the speed, and two such steps leave a quarter.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < kRestSpeed)
                {
                    velocity_[axis] = 0.0f;
                }
                position[axis] += velocity_[axis] * dt;
            }
            else
            {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
        {
            // The correction is worked out for the planned position, so the content is never
            // written past the edge and then pulled back.
            position += CalculateOffset(position - c->anchoredPosition());
        }
        SetContentPosition(position);
    }
    const Vector2 now = c->anchoredPosition();
    if (dragging_ && inertia && dt > 0.0f && hasPrev_)
    {
        // Speed is measured from where the content really went, including rubber-banding and
        // limits. The blend smooths out uneven frames: a frame of 0.02 s counts for 0.2, and one
        // of 0.1 s or longer replaces the old speed.
        const Vector2 newVelocity = (now - prevPosition_) / dt;
        velocity_ = glm::mix(velocity_, newVelocity, Clamp01(dt * 10.0f));
    }
    if (!hasPrev_ || now != prevPosition_)
    {
        // The first position seen is only recorded, not reported. prevPosition_ is updated before
        // the listeners run, so if one of them moves the content, the next LateUpdate reports that
        // too.
        const bool report = hasPrev_;
        prevPosition_ = now;
        hasPrev_ = true;
        if (report)
        {
            onValueChanged.Invoke(normalizedPosition());
        }
    }
}

Vector2 ScrollRect::normalizedPosition() const
{
    return {NormalizedOn(0), NormalizedOn(1)};
}

void ScrollRect::SetNormalizedPosition(const Vector2& p)
{
    SetNormalizedOn(0, p.x);
    SetNormalizedOn(1, p.y);
}

// 0 puts the low edges together and 1 the high edges. With the view at 0..100 and content at
// -50..250, 200 pixels are hidden, 50 of them below, which gives 0.25.
float ScrollRect::NormalizedOn(int axis) const
{
    const Bounds view = ViewBounds();
    const Bounds b = ContentBounds(view);
    const float hidden = b.size()[axis] - view.size()[axis];
    if (hidden <= 0.001f)
    {
        return view.min[axis] > b.min[axis] + 0.001f ? 1.0f : 0.0f;
    }
    return (view.min[axis] - b.min[axis]) / hidden;
}

// The reverse of NormalizedOn: in its example a value of 1 wants the content's low edge at -200,
// so the content moves by -150. The value is not limited to 0..1, and the horizontal and vertical
// switches are not consulted. Moves of 0.01 or less are dropped and leave the velocity alone.
void ScrollRect::SetNormalizedOn(int axis, float value)
{
    RectTransform* c = content.Get();
    if (c == nullptr)
    {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds b = ContentBounds(view);
    const float hidden = b.size()[axis] - view.size()[axis];
    const float wantedMin = view.min[axis] - value * hidden;
    Vector2 position = c->anchoredPosition();
    position[axis] += wantedMin - b.min[axis];
    if (std::fabs(position[axis] - c->anchoredPosition()[axis]) > 0.01f)
    {
        c->SetAnchoredPosition(position);
        velocity_[axis] = 0.0f;
    }
}

void ScrollRect::OnInitializeDrag(const PointerEventData&)
{
    // A press alone stops coasting, but dragging_ is not set yet, so content past an elastic edge
    // still springs back.
    velocity_ = Vector2(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e)
{
    const RectTransform* view = viewRect();
    const RectTransform* c = content.Get();
    if (e.button != 0 || view == nullptr || c == nullptr)
    {
        return;
    }
    // From where the press was, so the content stays under the finger from the first pixel.
    ScreenPointToLocalPointInRectangle(*view, e.pressPosition, pointerStartLocal_);
    contentStartPosition_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e)
{
    const RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    if (!dragging_ || view == nullptr || c == nullptr)
    {
        return;
    }
    Vector2 local(0.0f);
    if (!ScreenPointToLocalPointInRectangle(*view, e.position, local))
    {
        return;
    }
    // Measured from the start of the drag rather than added up frame by frame, so limits and
    // rubber-banding leave no error behind.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic)
    {
        const Vector2 viewSize = ViewBounds().size();
        for (int axis = 0; axis < 2; ++axis)
        {
            if (offset[axis] != 0.0f && viewSize[axis] > 0.0f)
            {
                // The offset has just put the content at the edge; this lets it back out by a
                // softened amount. Pulled 100 past the edge of a 200-pixel view, it shows about 43
                // past.
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& e)
{
    if (e.button == 0)
    {
        // velocity_ is kept, so LateUpdate can coast from it.
        dragging_ = false;
    }
}

void ScrollRect::OnScroll(const PointerEventData& e)
{
    RectTransform* c = content.Get();
    if (c == nullptr)
    {
        return;
    }
    // Wheel up shows what is above: the content moves down.
    Vector2 delta(e.scrollDelta.x, -e.scrollDelta.y);
    if (vertical && !horizontal)
    {
        // With one axis in use, the stronger wheel direction drives it, so a plain vertical wheel
        // also scrolls a horizontal list.
        if (std::fabs(delta.x) > std::fabs(delta.y))
        {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (horizontal && !vertical)
    {
        if (std::fabs(delta.y) > std::fabs(delta.x))
        {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
    {
        position += CalculateOffset(position - c->anchoredPosition());
    }
    SetContentPosition(position);
}

} // namespace mordane

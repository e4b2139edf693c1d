/*
 * Computes a UI element's rect and pivot position from its anchors, pivot and size, and writes the
 * position into the Transform. Sizes are worked out on demand by walking up the parent rects;
 * positions are pushed down the tree by ApplyLayout. Setters first fold outside Transform moves
 * into anchoredPosition_, then change a field, then lay out again. The free functions at the end
 * map screen points back into an element's space for hit tests and dragging.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"

#include <cmath>

namespace mordane
{
namespace
{
Vector2 Lerp2(const Vector2& a, const Vector2& b, const Vector2& t)
{
    return a + (b - a) * t;
}

void ApplyUnder(Transform& t)
{
    for (Transform* child : t.children())
    {
        // A child without a RectTransform is walked through, so rects deeper down are still laid
        // out.
        if (RectTransform* r = child->gameObject().GetComponent<RectTransform>())
        {
            r->ApplyLayout(true);
        }
        else
        {
            ApplyUnder(*child);
        }
    }
}
} // namespace

void RectTransform::Awake()
{
    ApplyLayout(true);
}

RectTransform* RectTransform::parentRect() const
{
    const Transform* parent = transform().parent();
    if (parent == nullptr)
    {
        return nullptr;
    }
    // The cached handle counts only while it is live and sits on the current parent, so
    // re-parenting forces a new lookup.
    if (RectTransform* cached = parentRect_.Get(); cached != nullptr && &cached->transform() == parent)
    {
        return cached;
    }
    RectTransform* found = parent->gameObject().GetComponent<RectTransform>();
    parentRect_ = found;
    return found;
}

const Canvas* RectTransform::OwnCanvas() const
{
    if (const Canvas* cached = ownCanvas_.Get(); cached != nullptr && &cached->gameObject() == &gameObject())
    {
        return cached;
    }
    Canvas* found = GetComponent<Canvas>();
    ownCanvas_ = found;
    return found;
}

bool RectTransform::IsScreenRoot() const
{
    return parentRect() == nullptr && OwnCanvas() != nullptr;
}

Rect RectTransform::rect() const
{
    if (parentRect() == nullptr)
    {
        if (const Canvas* canvas = OwnCanvas())
        {
            // A screen root takes its size from the canvas and is centred on its origin, ignoring
            // sizeDelta_ and pivot_.
            const Vector2 size = canvas->canvasSize();
            return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        }
    }
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent != nullptr ? parent->rect().size() : Vector2(0.0f);
    // With a parent 800 wide, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the width is 780 and x
    // is -390.
    const Vector2 size = sizeDelta_ + parentSize * (anchorMax_ - anchorMin_);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PositionInParent() const
{
    const RectTransform* parent = parentRect();
    if (parent == nullptr)
    {
        return anchoredPosition_;
    }
    const Rect p = parent->rect();
    // The pivot also picks the point between the anchors. In a centred parent 200 wide, both
    // anchors at 0 and anchoredPosition 20 give -100 + 0 + 20 = -80.
    return p.min() + p.size() * Lerp2(anchorMin_, anchorMax_, pivot_) + anchoredPosition_;
}

void RectTransform::SyncFromTransform() const
{
    // Before the first write there is nothing to compare with, and a root's position belongs to
    // the canvas.
    if (!hasWritten_ || IsScreenRoot())
    {
        return;
    }
    const Vector3 local = transform().localPosition();
    const Vector2 now(local.x, local.y);
    if (transform().parent() != writtenParent_)
    {
        // Re-parented: the pivot stays where the Transform put it, measured from the new anchors.
        anchoredPosition_ += now - PositionInParent();
    }
    else if (now != written_)
    {
        // Written 40, now 55: anchoredPosition_ grows by 15 and the next layout keeps the move.
        anchoredPosition_ += now - written_;
    }
    else
    {
        return;
    }
    written_ = now;
    writtenParent_ = transform().parent();
}

Vector2 RectTransform::anchoredPosition() const
{
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(const Vector2& v)
{
    SyncFromTransform();
    anchorMin_ = v;
    ApplyLayout(true);
}

void RectTransform::SetAnchorMax(const Vector2& v)
{
    SyncFromTransform();
    anchorMax_ = v;
    ApplyLayout(true);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max)
{
    SyncFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout(true);
}

void RectTransform::SetPivot(const Vector2& v)
{
    SyncFromTransform();
    pivot_ = v;
    ApplyLayout(true);
}

void RectTransform::SetSizeDelta(const Vector2& v)
{
    SyncFromTransform();
    sizeDelta_ = v;
    ApplyLayout(true);
}

void RectTransform::SetAnchoredPosition(const Vector2& v)
{
    // Must come before the assignment: syncing later would add a pending Transform move to the new
    // value.
    SyncFromTransform();
    anchoredPosition_ = v;
    // Children follow the Transform, and their layout depends on this rect's size and pivot, not
    // its position, so the subtree is left alone.
    ApplyLayout(false);
}

Vector2 RectTransform::offsetMin() const
{
    return anchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const
{
    return anchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& v)
{
    // offsetMin() syncs first. The opposite corner stays put: with pivot 0.5, size 100 and
    // position 0, moving this corner from -50 to -30 gives size 80 and position 10, so offsetMax
    // is still 50.
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vector2(1.0f) - pivot_);
    ApplyLayout(true);
}

void RectTransform::SetOffsetMax(const Vector2& v)
{
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    ApplyLayout(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    SyncFromTransform();
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent != nullptr ? parent->rect().size() : Vector2(0.0f);
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // A wanted size of 300 in a 400 wide parent with an anchor span of 0.5 stores 300 - 200 = 100.
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    ApplyLayout(true);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0.0f}), t.TransformPoint({r.xMin(), r.yMax(), 0.0f}),
            t.TransformPoint({r.xMax(), r.yMax(), 0.0f}), t.TransformPoint({r.xMax(), r.yMin(), 0.0f})};
}

Rect RectTransform::ScreenRect() const
{
    const auto c = GetWorldCorners();
    float x0 = c[0].x;
    float y0 = c[0].y;
    float x1 = x0;
    float y1 = y0;
    for (const Vector3& p : c)
    {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 RectTransform::ScreenToLocal(const Vector2& screenPoint) const
{
    Vector2 local(0.0f);
    ScreenPointToLocalPointInRectangle(*this, screenPoint, local);
    return local;
}

Vector2 RectTransform::LocalToScreen(const Vector2& localPoint) const
{
    const Vector3 world = transform().TransformPoint({localPoint.x, localPoint.y, 0.0f});
    return {world.x, world.y};
}

void RectTransform::ApplyRoot()
{
    const Canvas& canvas = *GetComponent<Canvas>();
    const float scale = canvas.scaleFactor();
    Transform& t = transform();
    const Vector3 centre(static_cast<float>(Screen::width()) * 0.5f,
                         static_cast<float>(Screen::height()) * 0.5f, 0.0f);
    if (t.position() != centre)
    {
        t.SetPosition(centre);
    }
    if (t.rotation() != IdentityRotation())
    {
        t.SetRotation(IdentityRotation());
    }
    const Vector3 parentScale = t.parent() != nullptr ? t.parent()->lossyScale() : Vector3(1.0f);
    // Divides out the parent's scale so the overall scale equals the canvas factor: 1.5 under a
    // parent scaled 2 gives 0.75.
    const Vector3 local(scale / parentScale.x, scale / parentScale.y, 1.0f);
    if (t.localScale() != local)
    {
        t.SetLocalScale(local);
    }
}

void RectTransform::ApplyLayout(bool subtree)
{
    if (IsScreenRoot())
    {
        ApplyRoot();
    }
    else
    {
        // Sync before computing p, or the write below would undo a move made on the Transform.
        SyncFromTransform();
        const Vector2 p = PositionInParent();
        const Vector3 local = transform().localPosition();
        if (local.x != p.x || local.y != p.y)
        {
            transform().SetLocalPosition({p.x, p.y, local.z});
        }
        // Recorded even when nothing was written, as the baseline for the next sync.
        written_ = p;
        writtenParent_ = transform().parent();
        hasWritten_ = true;
    }
    if (subtree)
    {
        ApplyUnder(transform());
    }
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                        Vector2& localPoint)
{
    // The screen looks down +z: cast a ray from the screen point onto the element's plane.
    const Transform& t = rect.transform();
    const Vector3 normal = t.forward();
    // The division below needs a usable normal.z; localPoint is left untouched on failure.
    if (std::fabs(normal.z) < 1e-6f)
    {
        return false;
    }
    const Vector3 origin = t.position();
    // Solves dot(normal, p - origin) = 0 for z; an unrotated element simply gets origin.z.
    const float z =
        (glm::dot(normal, origin) - normal.x * screenPoint.x - normal.y * screenPoint.y) / normal.z;
    const Vector3 local = t.InverseTransformPoint({screenPoint.x, screenPoint.y, z});
    localPoint = {local.x, local.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint)
{
    Vector2 local(0.0f);
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

} // namespace mordane

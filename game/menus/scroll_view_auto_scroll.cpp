/*
 * Moves a scroll view's content to bring an item to the view's origin, measuring both in the
 * view's local space.
 */
#include "game/menus/scroll_view_auto_scroll.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace mordane
{

void ScrollViewAutoScroll::Awake()
{
    instance_ = Handle<ScrollViewAutoScroll>(this);
}

void ScrollViewAutoScroll::SnapTo(RectTransform& target)
{
    ScrollRect* view = scrollRect.Get();
    RectTransform* content = contentPanel.Get();
    if (view == nullptr || content == nullptr)
    {
        return;
    }
    // Brings the layout up to date first; positions read before it could be stale.
    Canvas::ForceUpdateCanvases();
    const Transform& space = view->transform();
    const Vector3 a = space.InverseTransformPoint(content->transform().position());
    const Vector3 b = space.InverseTransformPoint(target.transform().position());
    // With the content at x 0 and the target at x 300 the result is -300: the content moves left
    // by the target's offset.
    content->SetAnchoredPosition(Vector2(a.x, a.y) - Vector2(b.x, b.y));
}

} // namespace mordane

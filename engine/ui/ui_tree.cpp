/*
 * Flattens the shown UI into one list in draw order and finds the topmost hit in it.
 * CollectUiNodes has the canvases laid out, then walks each root canvas depth first, handing the
 * clip area down from parent to child. RaycastUi reads the finished list from its end, so it sees
 * only what the last collection recorded.
 */
#include "engine/ui/ui_tree.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace mordane
{
namespace
{
// The clip arguments are passed by value, so a mask narrows its own subtree and leaves its
// siblings as they were.
void Walk(GameObject& o, Canvas* canvas, bool clipped, Rect clip, std::vector<UiNode>& out)
{
    if (!o.activeInHierarchy())
    {
        return;
    }
    UiNode node{&o, canvas, nullptr, nullptr, nullptr, clipped, clip};
    bool masks = false;
    const auto& components = o.components();
    // Component 0 is the Transform.
    for (std::size_t i = 1; i < components.size(); ++i)
    {
        if (!components[i]->isUiPart())
        {
            continue;
        }
        auto* ui = static_cast<UiBehaviour*>(components[i].get());
        switch (ui->uiRole())
        {
        case UiBehaviour::Role::Rect:
            node.rect = node.rect != nullptr ? node.rect : static_cast<RectTransform*>(ui);
            break;
        case UiBehaviour::Role::Canvas:
            if (!ui->enabled())
            {
                // Returning before the push drops this object as well as its children.
                return; // a switched-off inner canvas hides its part
            }
            break;
        case UiBehaviour::Role::Mask:
            masks = masks || ui->enabled();
            break;
        case UiBehaviour::Role::Graphic:
            // The first enabled graphic wins; a disabled one leaves the place free for a later
            // component.
            if (node.graphic == nullptr && ui->isActiveAndEnabled())
            {
                node.graphic = static_cast<Graphic*>(ui);
            }
            break;
        case UiBehaviour::Role::Selectable:
            if (node.selectable == nullptr && ui->isActiveAndEnabled())
            {
                node.selectable = static_cast<Selectable*>(ui);
            }
            break;
        case UiBehaviour::Role::Handler:
            break;
        }
    }
    if (masks && node.rect != nullptr)
    {
        const Rect own = node.rect->ScreenRect();
        // Nested masks only shrink the area: a parent showing x 0 to 100 and a mask spanning 50 to
        // 150 leave 50 to 100. The mask's own graphic is clipped too.
        clip = clipped ? clip.Intersect(own) : own;
        clipped = true;
        node.clipped = true;
        node.clip = clip;
    }
    out.push_back(node);
    for (Transform* child : o.transform().children())
    {
        Walk(child->gameObject(), canvas, clipped, clip, out);
    }
}
} // namespace

void CollectUiNodes(std::vector<UiNode>& out)
{
    out.clear();
    // Must precede the walk, which reads ScreenRect for the masks.
    Canvas::UpdateCanvasesForScreen();
    for (Canvas* canvas : Canvas::RootCanvases())
    {
        Walk(canvas->gameObject(), canvas, false, {}, out);
    }
}

GameObject* RaycastUi(const std::vector<UiNode>& nodes, const Vector2& screenPoint)
{
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    {
        const Graphic* g = it->graphic;
        // Graphics skipped here do not block the point; the search goes on to whatever was drawn
        // beneath them.
        if (g == nullptr || !g->raycastTarget || (it->clipped && !it->clip.Contains(screenPoint)))
        {
            continue;
        }
        if (g->HitTest(screenPoint))
        {
            return it->object;
        }
    }
    return nullptr;
}

} // namespace mordane

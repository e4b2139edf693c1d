/*
 * Turns the list of UI nodes into draw items in two passes: the first notes the tint of each
 * widget's target graphic, the second works out place, rotation, scale and colour for each image
 * or text. Node order is kept, since it decides what lies on top. Positions are read in y-up
 * screen pixels and written y-down.
 */
#include "engine/ui/ui_draw_list.h"

#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"

#include <cmath>
#include <unordered_map>

namespace mordane
{

Rect ToTopLeft(const Rect& r)
{
    // The top edge becomes the new y: on a screen 1080 high, a rect at y 100 with height 50 has
    // its top at 150 and lands at 930.
    return {r.x, static_cast<float>(Screen::height()) - r.yMax(), r.width, r.height};
}

void CollectUiDraws(std::vector<UiDrawItem>& out)
{
    out.clear();
    // Static so that its memory can be reused from frame to frame; calls must therefore not
    // overlap.
    static std::vector<UiNode> nodes;
    CollectUiNodes(nodes);

    // Widgets tint their target graphic by their state (usually the graphic on their own object).
    std::unordered_map<const Graphic*, Color> tints;
    // A separate pass, because the target may be another object's graphic, placed before or after
    // the widget in the list. If two widgets share a target, the later one's tint wins.
    for (const UiNode& n : nodes)
    {
        if (n.selectable != nullptr)
        {
            if (const Graphic* g = n.selectable->targetGraphic.Get())
            {
                tints[g] = n.selectable->stateTint();
            }
        }
    }

    const float screenHeight = static_cast<float>(Screen::height());
    for (const UiNode& n : nodes)
    {
        const Graphic* g = n.graphic;
        if (g == nullptr || n.rect == nullptr)
        {
            continue;
        }
        UiDrawItem item;
        if (const auto* image = dynamic_cast<const Image*>(g))
        {
            item.kind = UiDrawItem::Kind::Image;
            item.image = image;
        }
        else if (const auto* text = dynamic_cast<const Text*>(g))
        {
            item.kind = UiDrawItem::Kind::Text;
            item.text = text;
        }
        else
        {
            continue;
        }
        const auto corners = n.rect->GetWorldCorners();
        // Corner 0 to 3 runs along the bottom edge and 0 to 1 up the side, so their lengths give
        // the true size even when rotated. Corners 0 and 2 are opposite, so their midpoint is the
        // centre at any angle.
        const Vector2 bottom(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
        const Vector2 side(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
        const float width = glm::length(bottom);
        const float height = glm::length(side);
        const Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
        // The upright rect around that centre: for centre (200, 300), size 100 by 40 and a screen
        // 1080 high, x is 150 and y is 1080 - 300 - 20 = 760.
        item.rect = {centre.x - width * 0.5f, screenHeight - centre.y - height * 0.5f, width, height};
        // Counter-clockwise in y-up pixels is clockwise negative on a y-down screen.
        item.rotation = width > 0.0f ? -std::atan2(bottom.y, bottom.x) * kRad2Deg : 0.0f;
        // A rect 150 wide in canvas pixels that covers 300 on screen gives 2. With no width to
        // divide by, the transform's own scale stands in.
        const float localWidth = n.rect->rect().width;
        item.scale = localWidth > 0.0f ? width / localWidth : n.rect->transform().lossyScale().x;
        item.color = g->color;
        if (auto it = tints.find(g); it != tints.end())
        {
            const Color& t = it->second;
            // Alpha is multiplied too, so a disabled tint with alpha 0.5 makes the graphic half as
            // opaque.
            item.color = {item.color.r * t.r, item.color.g * t.g, item.color.b * t.b, item.color.a * t.a};
        }
        item.clipped = n.clipped;
        if (n.clipped)
        {
            item.clip = ToTopLeft(n.clip);
        }
        out.push_back(item);
    }
}

} // namespace mordane

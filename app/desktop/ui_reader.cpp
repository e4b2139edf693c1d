/*
 * Turns the engine's draw items into UiPiece values, one list per Read. CollectUiDraws fills one
 * kept list, Read converts it item by item into a second, and the caller gets a reference to that
 * second list, so the result holds only until the next Read. Items with nothing to draw are
 * dropped on the way and the rest keep their order.
 */
#include "app/desktop/ui_reader.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"

namespace mordane
{
namespace
{
// The HUD's minimap area carries this name (content/templates/hud_template.h).
constexpr std::string_view kMinimapName = "Minimap";

UiBox BoxOf(const Rect& r)
{
    return {r.x, r.y, r.width, r.height};
}

UiPiece::Fill FillOf(const Image& image)
{
    // An amount of 1 or more shows the whole image, so its method no longer matters; 0.4 with
    // Horizontal stays Horizontal, and the amount itself travels in fillAmount.
    if (image.fillAmount() >= 1.0f)
    {
        return UiPiece::Fill::None;
    }
    switch (image.fillMethod)
    {
    case Image::FillMethod::Horizontal:
        return UiPiece::Fill::Horizontal;
    case Image::FillMethod::Vertical:
        return UiPiece::Fill::Vertical;
    case Image::FillMethod::Radial360:
        return UiPiece::Fill::Radial360;
    }
    return UiPiece::Fill::None;
}
} // namespace

// Defined here so that the header can do without the engine's draw item type.
struct UiReader::Lists
{
    std::vector<UiDrawItem> items;
    std::vector<UiPiece> pieces;
};

UiReader::UiReader() : lists_(std::make_unique<Lists>()) {}

// Defaulted here, where Lists is complete, because unique_ptr must see the whole type to delete
// it.
UiReader::~UiReader() = default;

const std::vector<UiPiece>& UiReader::Read()
{
    CollectUiDraws(lists_->items);
    std::vector<UiPiece>& pieces = lists_->pieces;
    pieces.clear();
    for (const UiDrawItem& item : lists_->items)
    {
        UiPiece p;
        p.box = BoxOf(item.rect);
        p.rotation = item.rotation;
        p.color = item.color;
        p.scale = item.scale;
        p.clipped = item.clipped;
        if (item.clipped)
        {
            p.clip = BoxOf(item.clip);
        }
        if (item.kind == UiDrawItem::Kind::Image && item.image != nullptr)
        {
            const Image& image = *item.image;
            p.kind = UiPiece::Kind::Image;
            p.sprite = image.sprite;
            p.sliced = image.sliced;
            p.preserveAspect = image.preserveAspect;
            p.soft = image.soft;
            p.fill = FillOf(image);
            p.fillAmount = image.fillAmount();
            p.fillOrigin = image.fillOrigin;
            p.fillClockwise = image.fillClockwise;
            p.minimapArea = image.gameObject().name == kMinimapName;
        }
        else if (item.kind == UiDrawItem::Kind::Text && item.text != nullptr)
        {
            const Text& text = *item.text;
            if (text.text.empty())
            {
                continue;
            }
            p.kind = UiPiece::Kind::Text;
            p.text = text.text;
            // Canvas size to screen pixels: size 14 at scale 1.5 gives 21.
            p.fontSize = static_cast<float>(text.fontSize) * item.scale;
            p.bold = text.bold;
            p.alignment = text.alignment;
            p.wrap = text.wrap;
            p.lineSpacing = text.lineSpacing;
        }
        else
        {
            continue;
        }
        pieces.push_back(p);
    }
    return pieces;
}

} // namespace mordane

#pragma once
// The shown UI of this frame as plain values the scene walker can hand to the renderer. Kept in a
// file of its own because the engine's UI image and the renderer's picture type share a name:
// no source file sees both.
#include "engine/core/math.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace mordane
{

// Screen pixels, top-left origin, y down (as the window and the renderer count them).
struct UiBox
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct UiPiece
{
    enum class Kind : std::uint8_t
    {
        Image,
        Text,
    };
    // The image's fill: None when it shows whole.
    enum class Fill : std::uint8_t
    {
        None,
        Horizontal,
        Vertical,
        Radial360,
    };

    Kind kind = Kind::Image;
    UiBox box;
    float rotation = 0.0f; // degrees clockwise on screen, around the box's centre
    Color color;
    float scale = 1.0f; // screen pixels per canvas pixel
    bool clipped = false;
    UiBox clip;
    // The minimap's area: the map's dots are drawn into it, over it.
    bool minimapArea = false;

    // Images. The names and texts point into the components, alive until the frame is drawn.
    std::string_view sprite; // empty: a plain coloured rectangle
    bool sliced = false;
    bool preserveAspect = false;
    bool soft = false;
    Fill fill = Fill::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Texts.
    std::string_view text;
    float fontSize = 14.0f; // screen pixels
    bool bold = false;
    Text::Alignment alignment = Text::Alignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

class UiReader
{
  public:
    UiReader();
    ~UiReader();
    UiReader(const UiReader&) = delete;
    UiReader& operator=(const UiReader&) = delete;

    // Lays the canvases out for the current Screen size and lists what they show, bottom first.
    const std::vector<UiPiece>& Read();

  private:
    struct Lists;
    std::unique_ptr<Lists> lists_;
};

} // namespace mordane

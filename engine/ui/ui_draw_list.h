#pragma once
// What the renderer draws of the UI this frame, in order (later on top). Rects and clips are in
// screen pixels with the origin at the TOP-LEFT corner and y down, as a window draws. The items
// point into the components, which stay as they are until the frame's render hook returns.
#include "engine/core/math.h"
#include "engine/ui/rect.h"

#include <vector>

namespace mordane
{

class Image;
class Text;

struct UiDrawItem
{
    enum class Kind : unsigned char
    {
        Image,
        Text,
    };

    Kind kind = Kind::Image;
    const Image* image = nullptr; // sprite, slicing, fill: read from here
    const Text* text = nullptr;   // text, size, alignment, wrap: read from here
    Rect rect;                    // top-left origin, before rotation
    float rotation = 0.0f;        // degrees clockwise on screen, around the rect's centre
    Color color;                  // the graphic's colour times its widget's state tint
    float scale = 1.0f;           // screen pixels per canvas pixel: multiply font sizes by it
    bool clipped = false;
    Rect clip; // top-left origin; only when clipped
};

// Lays the canvases out and lists every enabled Image and Text shown, bottom first.
void CollectUiDraws(std::vector<UiDrawItem>& out);

// A bottom-left-origin screen rect as a top-left-origin one.
Rect ToTopLeft(const Rect& bottomLeft);

} // namespace mordane

#pragma once
// A UI label. The font is the renderer's; fontSize is in canvas pixels.
#include "engine/ui/graphic.h"

#include <string>

namespace mordane
{

class Text final : public Graphic
{
  public:
    // Where the block of text sits inside the rect. Rows of three, upper to lower, each left to
    // right: the renderer takes the column and the row from the value.
    enum class Alignment : unsigned char
    {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    std::string text;
    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;
    bool bold = false;
    bool wrap = true; // wrap at the rect's width; off lets long lines run past it
    float lineSpacing = 1.0f;
};

} // namespace mordane

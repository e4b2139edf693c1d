#pragma once
// The game's icon, drawn in code like the rest of its pictures: the window's icon and the
// desktop's (the PNGs `cmake --install` puts in the icon theme are made by app/tools/write_icons).
#include "app/render/image.h"

namespace mordane
{

// Paints the icon into `out` at `size` x `size` pixels (resized), opaque inside a rounded square
// with transparent corners. Small sizes keep their strokes at least a pixel and a half wide so the
// sight still reads in a menu.
void PaintGameIcon(RgbaImage& out, int size);

} // namespace mordane

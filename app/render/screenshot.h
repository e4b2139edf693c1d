#pragma once
// Pictures of the frame: read back from GL and written as PNG.
#include <string>

#include "app/render/image.h"

namespace mordane
{

// Reads the bound read framebuffer's `width` x `height` pixels into `out`, top row first.
void ReadFramebuffer(int width, int height, RgbaImage& out);

// Writes `image` (top row first) as PNG; false with `error` naming the path when it cannot.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);

} // namespace mordane

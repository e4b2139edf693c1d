#pragma once
// An RGBA8 picture in memory, top row first: what the generators make, the GPU receives and
// screenshots are written from.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace mordane
{

struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes

    void Resize(int w, int h)
    {
        width = w;
        height = h;
        rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0);
    }
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4u]; }
    const std::uint8_t* At(int x, int y) const
    {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4u];
    }
    // Colour channels in [0, 1], clamped; straight (not premultiplied) alpha.
    void Set(int x, int y, const Color& c);
    Color Get(int x, int y) const;
};

// The next smaller level of a mip chain: each side halved (rounded down, at least 1 pixel), filtered
// to the byte as the software rasteriser's own mipmap generation does, which would otherwise compile
// a shader for it at start-up.
void HalveImage(const RgbaImage& src, RgbaImage& out);

} // namespace mordane

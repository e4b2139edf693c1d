/*
 * Converts pixels between float colours and their four stored bytes.
 */
#include "app/render/image.h"

namespace mordane
{

namespace
{
std::uint8_t ToByte(float v)
{
    // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}
} // namespace

void RgbaImage::Set(int x, int y, const Color& c)
{
    std::uint8_t* p = At(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color RgbaImage::Get(int x, int y) const
{
    const std::uint8_t* p = At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

} // namespace mordane

#include "app/render/image.h"

#include <algorithm>
#include <cmath>

namespace mordane
{

namespace
{
std::uint8_t ToByte(float v)
{
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

// Blend weights are in 256ths, as the rasteriser filters bytes.
constexpr int kWeightOne = 256;

struct Tap
{
    int first;
    int second;
    int weight; // of `second`, in 256ths
};

// Where a smaller level's pixel centre falls on the larger one: an exact halving blends two
// pixels evenly; an odd size samples between neighbours at the scaled centre, edges clamped.
Tap TapFor(int destination, int source, int i)
{
    if (source == 2 * destination)
    {
        return {2 * i, 2 * i + 1, kWeightOne / 2};
    }
    const double centre = (i + 0.5) * static_cast<double>(source) / destination - 0.5;
    const double whole = std::floor(centre);
    const int at = static_cast<int>(whole);
    return {std::clamp(at, 0, source - 1), std::clamp(at + 1, 0, source - 1),
            static_cast<int>(std::lround((centre - whole) * kWeightOne))};
}

int Blend(int a, int b, int weight)
{
    return a + (((b - a) * weight + kWeightOne / 2) >> 8);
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

void HalveImage(const RgbaImage& src, RgbaImage& out)
{
    const int width = std::max(1, src.width / 2);
    const int height = std::max(1, src.height / 2);
    out.Resize(width, height);
    for (int y = 0; y < height; ++y)
    {
        const Tap ty = TapFor(height, src.height, y);
        for (int x = 0; x < width; ++x)
        {
            const Tap tx = TapFor(width, src.width, x);
            const std::uint8_t* a = src.At(tx.first, ty.first);
            const std::uint8_t* b = src.At(tx.second, ty.first);
            const std::uint8_t* c = src.At(tx.first, ty.second);
            const std::uint8_t* d = src.At(tx.second, ty.second);
            std::uint8_t* o = out.At(x, y);
            for (int k = 0; k < 4; ++k)
            {
                const int top = Blend(a[k], b[k], tx.weight);
                const int bottom = Blend(c[k], d[k], tx.weight);
                o[k] = static_cast<std::uint8_t>(Blend(top, bottom, ty.weight));
            }
        }
    }
}

} // namespace mordane

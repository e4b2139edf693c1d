/*
 * Paints the game's icon from formulas, so it can be made at different sizes without a source
 * picture. PaintGameIcon takes 16 samples a pixel and averages them. Sample works out each colour
 * by layering badge, glow, rim and sight, using signed distances that are negative inside a shape.
 * Lengths scale with the icon, with minimums in pixels that keep thin parts visible when it is
 * small.
 */
#include "app/render/icon_art.h"

#include <algorithm>
#include <cmath>

namespace mordane
{

namespace
{
constexpr int kSamplesPerAxis = 4; // 16 samples a pixel: clean edges down to 16 px
constexpr float kMinStrokePixels = 1.5f;

const Color kSteelTop{0.21f, 0.25f, 0.30f};
const Color kSteelBottom{0.06f, 0.07f, 0.09f};
const Color kSteelRim{0.42f, 0.47f, 0.53f};
const Color kEmberGlow{0.55f, 0.12f, 0.05f};
const Color kSightAmber{1.0f, 0.68f, 0.16f};
const Color kSightCentre{0.96f, 0.20f, 0.10f};

// Signed distance to a square with rounded corners; half includes the rounding. With half 10 and
// radius 4, a point 10 to the right of the centre has qx 4 and qy -6, giving 4 + 0 - 4 = 0,
// exactly on the edge.
float RoundedBoxDistance(float x, float y, float cx, float cy, float half, float radius)
{
    const float qx = std::fabs(x - cx) - half + radius;
    const float qy = std::fabs(y - cy) - half + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float BoxDistance(float x, float y, float cx, float cy, float halfW, float halfH)
{
    // The larger of the two axis gaps, so a band around the box keeps square corners.
    return std::max(std::fabs(x - cx) - halfW, std::fabs(y - cy) - halfH);
}

// Straight-alpha `top` over `under`.
Color Over(const Color& under, const Color& top, float alpha)
{
    return {under.r + (top.r - under.r) * alpha, under.g + (top.g - under.g) * alpha,
            under.b + (top.b - under.b) * alpha, std::max(under.a, alpha)};
}

// One sample of the icon at (x, y) in pixels of an icon `size` wide.
Color Sample(float x, float y, float size)
{
    const float c = size * 0.5f;
    // At 64 px the stroke is 3.84; at 16 px it would be 0.96, so the minimum of 1.5 takes over.
    const float stroke = std::max(size * 0.06f, kMinStrokePixels);
    // A half width of 0.46 leaves a clear margin of 4% of the size on each side.
    const float badge = RoundedBoxDistance(x, y, c, c, size * 0.46f, size * 0.17f);
    if (badge > 0.0f)
    {
        return Color::Clear();
    }
    Color out = Lerp(kSteelTop, kSteelBottom, y / size);
    // A low ember glow behind the sight: the game's dusk.
    const float glow = Clamp01(1.0f - std::hypot(x - c, y - c * 1.1f) / (size * 0.42f));
    // Squaring makes the glow fade softly towards its border. Its centre lies slightly below the
    // icon's, as y runs down.
    out = Over(out, kEmberGlow, glow * glow * 0.8f);
    // The rim is the strip just inside the badge's edge, 2.5% of the size but at least one pixel,
    // which applies below 40 px.
    if (badge > -std::max(size * 0.025f, 1.0f))
    {
        out = Over(out, kSteelRim, 0.7f);
    }

    // The sight: a ring, four ticks across it and a centre dot, each with a dark edge so it reads
    // on the glow.
    const float ringR = size * 0.27f;
    // Distance to the ring's centre line less half the stroke, so it is negative within the
    // stroke.
    float sight = std::fabs(std::hypot(x - c, y - c) - ringR) - stroke * 0.5f;
    const float tickIn = size * 0.12f;
    const float tickOut = size * 0.40f;
    const float tickMid = (tickIn + tickOut) * 0.5f;
    const float tickHalf = (tickOut - tickIn) * 0.5f;
    // The smallest distance joins the shapes into one, so ring and ticks share a single outline.
    // The ticks run from 0.12 to 0.40 of the size and cross the ring at 0.27.
    sight = std::min(sight, BoxDistance(x, y, c, c - tickMid, stroke * 0.5f, tickHalf));
    sight = std::min(sight, BoxDistance(x, y, c, c + tickMid, stroke * 0.5f, tickHalf));
    sight = std::min(sight, BoxDistance(x, y, c - tickMid, c, tickHalf, stroke * 0.5f));
    sight = std::min(sight, BoxDistance(x, y, c + tickMid, c, tickHalf, stroke * 0.5f));
    const float dot = std::hypot(x - c, y - c) - std::max(size * 0.05f, kMinStrokePixels * 0.6f);
    const float edge = std::max(size * 0.02f, 0.75f);
    // The dark band is laid down wider than the shapes; the solid colours then cover its inside,
    // leaving just the outline. The dot comes last and wins where they meet at small sizes.
    if (std::min(sight, dot) < edge)
    {
        out = Over(out, Color::Black(), 0.55f);
    }
    if (sight < 0.0f)
    {
        out = kSightAmber;
    }
    if (dot < 0.0f)
    {
        out = kSightCentre;
    }
    return out;
}
} // namespace

void PaintGameIcon(RgbaImage& out, int size)
{
    out.Resize(size, size);
    const float s = static_cast<float>(size);
    constexpr float kWeight = 1.0f / (kSamplesPerAxis * kSamplesPerAxis);
    for (int py = 0; py < size; ++py)
    {
        for (int px = 0; px < size; ++px)
        {
            // Averaged premultiplied, so the transparent corners do not darken the badge's edge.
            float r = 0.0f;
            float g = 0.0f;
            float b = 0.0f;
            float a = 0.0f;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy)
            {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx)
                {
                    // Samples sit at the middle of their cells: 0.125, 0.375, 0.625 and 0.875 of a
                    // pixel.
                    const float x =
                        static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamplesPerAxis;
                    const float y =
                        static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamplesPerAxis;
                    const Color c = Sample(x, y, s);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            a *= kWeight;
            // Divides the coverage out again. With 4 of 16 samples opaque, a is 0.25 and the
            // factor is 0.0625 / 0.25 = 0.25, so a red sum of 4r returns to r. With no coverage
            // the factor is 0, which avoids dividing by zero.
            const float unpremultiply = a > 0.0f ? kWeight / a : 0.0f;
            out.Set(px, py, Color(r * unpremultiply, g * unpremultiply, b * unpremultiply, a));
        }
    }
}

} // namespace mordane

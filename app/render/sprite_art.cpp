/*
 * Draws small grey-and-alpha pictures pixel by pixel from formulas, with no image files behind
 * them. Most painters describe a shape as a signed distance, join shapes by taking the smallest
 * distance, and turn the result into alpha through one shared edge ramp; the flashes, vignette and
 * particles use plain falloff formulas instead. A table ties each name to a size, a stretch border
 * and a painter. A lookup by name first sizes the image and then runs the painter, and that order
 * matters because painters read their dimensions from the image they are given.
 */
#include "app/render/sprite_art.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/render/noise.h"

namespace mordane
{

namespace
{
// Shapes are signed distances in pixels (negative inside); coverage is a one-pixel ramp.
float Coverage(float distance)
{
    // The ramp is centred on the outline: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    // Callers pass distances in pixels, otherwise the edge becomes too hard or too blurred.
    return Clamp01(0.5f - distance);
}

float CircleDistance(float x, float y, float cx, float cy, float r)
{
    return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r;
}

// Measures to the box shrunk by `radius`, then subtracts `radius` again, which rounds the corners
// without growing the box. With half width 8, half height 1.5 and radius 1, a point 10 to the
// right of the centre has qx = 3 and qy = -0.5, so the result is 3 - 1 = 2, just the gap to the
// side at 8. The radius must not exceed either half size.
float RoundedBoxDistance(float x, float y, float cx, float cy, float halfW, float halfH, float radius)
{
    const float qx = std::fabs(x - cx) - halfW + radius;
    const float qy = std::fabs(y - cy) - halfH + radius;
    const float outside =
        std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    // The middle term counts only inside the shrunk box, where `outside` is 0; it keeps the
    // distance falling towards the centre, which the rims and grooves below depend on.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

template <class F> void PaintAll(RgbaImage& out, F&& pixel)
{
    for (int y = 0; y < out.height; ++y)
    {
        for (int x = 0; x < out.width; ++x)
        {
            // Sampled at pixel centres: in a 64-pixel picture the middle, 32, lies between pixels
            // 31 and 32, so centred shapes come out symmetrical.
            out.Set(x, y, pixel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        }
    }
}

void PaintWhite(RgbaImage& out)
{
    PaintAll(out, [](float, float) { return Color::White(); });
}

void PaintCircle(RgbaImage& out)
{
    const float r = out.width * 0.5f;
    // One pixel short of the border, so the soft edge ends inside the picture and is not cut off
    // flat at the four sides.
    PaintAll(out, [&](float x, float y)
             { return Color(1, 1, 1, Coverage(CircleDistance(x, y, r, r, r - 1.0f))); });
}

void PaintRing(RgbaImage& out)
{
    const float r = out.width * 0.5f;
    PaintAll(out,
             [&](float x, float y)
             {
                 // The absolute value turns the disc's outline into a band 2.5 pixels to either
                 // side of it. At 64 pixels the outline has radius 28, so the ring runs from 25.5
                 // to 30.5.
                 const float d = std::fabs(CircleDistance(x, y, r, r, r - 4.0f)) - 2.5f;
                 return Color(1, 1, 1, Coverage(d));
             });
}

void PaintCrosshair(RgbaImage& out)
{
    // Four ticks around a gap and a centre dot, each with a dark rim so it reads on sky and sand.
    const float c = out.width * 0.5f;
    PaintAll(out,
             [&](float x, float y)
             {
                 // The smallest distance wins, which unites the dot and ticks into one shape with
                 // one shared rim. Each tick is centred 17 pixels out and is 16 long, so it spans
                 // 9 to 25 from the centre and leaves the gap open.
                 float d = CircleDistance(x, y, c, c, 2.0f);
                 d = std::min(d, RoundedBoxDistance(x, y, c, c - 17.0f, 1.5f, 8.0f, 1.0f));
                 d = std::min(d, RoundedBoxDistance(x, y, c, c + 17.0f, 1.5f, 8.0f, 1.0f));
                 d = std::min(d, RoundedBoxDistance(x, y, c - 17.0f, c, 8.0f, 1.5f, 1.0f));
                 d = std::min(d, RoundedBoxDistance(x, y, c + 17.0f, c, 8.0f, 1.5f, 1.0f));
                 const float core = Coverage(d);
                 // The same shape grown by 1.5 pixels, at 60 % opacity.
                 const float rim = Coverage(d - 1.5f) * 0.6f;
                 const float a = std::max(core, rim);
                 // Grey is the share of the alpha that comes from the white core. On the outline
                 // (d = 0) core is 0.5 and rim 0.6, giving alpha 0.6 and grey 0.83; further out
                 // core is 0 and the rim is black. The test avoids dividing by zero where nothing
                 // is drawn.
                 const float g = a > 0.0f ? core / a : 1.0f;
                 return Color(g, g, g, a);
             });
}

void PaintHitMarker(RgbaImage& out)
{
    // Four short diagonal strokes round the crosshair's gap, white with a dark rim; the HUD tints
    // it red for a kill.
    const float c = out.width * 0.5f;
    PaintAll(out,
             [&](float x, float y)
             {
                 // Turned by 45 degrees, the diagonals become the axes.
                 const float u = (x - c + y - c) * 0.70710678f;
                 // The factor is 1/sqrt(2), so lengths survive the turn and the sizes below are
                 // still pixels. A pixel 12 right of and 12 below the centre gets u = 17, v = 0,
                 // the middle of one stroke.
                 const float v = (x - c - (y - c)) * 0.70710678f;
                 float d = RoundedBoxDistance(u, v, 0.0f, 17.0f, 1.6f, 7.0f, 1.0f);
                 d = std::min(d, RoundedBoxDistance(u, v, 0.0f, -17.0f, 1.6f, 7.0f, 1.0f));
                 d = std::min(d, RoundedBoxDistance(u, v, 17.0f, 0.0f, 7.0f, 1.6f, 1.0f));
                 d = std::min(d, RoundedBoxDistance(u, v, -17.0f, 0.0f, 7.0f, 1.6f, 1.0f));
                 const float core = Coverage(d);
                 const float rim = Coverage(d - 1.5f) * 0.6f;
                 const float a = std::max(core, rim);
                 // White core over a black rim, mixed as in the crosshair.
                 const float g = a > 0.0f ? core / a : 1.0f;
                 return Color(g, g, g, a);
             });
}

void PaintRoundedButton(RgbaImage& out)
{
    // Light top, darker bottom and a bright rim: reads as a raised button under any tint.
    const float w = static_cast<float>(out.width);
    const float h = static_cast<float>(out.height);
    PaintAll(out,
             [&](float x, float y)
             {
                 // Inset by one pixel to leave room for the soft edge. The corner curves end 15
                 // pixels in, inside the 20-pixel border in the table, so stretching the button
                 // does not distort them.
                 const float d =
                     RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1.0f, h * 0.5f - 1.0f, 14.0f);
                 const float shade = 1.0f - 0.22f * (y / h);
                 // A line brightest 2 pixels inside the outline, gone about 1.4 pixels to either
                 // side. Near the top the shade is almost 1 already and the sum is clamped, so the
                 // line shows mainly lower down.
                 const float rim = Clamp01(1.0f - std::fabs(d + 2.0f) * 0.7f) * 0.25f;
                 const float g = Clamp01(shade + rim);
                 return Color(g, g, g, Coverage(d));
             });
}

// The loadout choices carry their own brightness: tinted by the accent colour, the idle one reads
// as a dark button and the chosen one lights up with a tick at its left.
void PaintChoice(RgbaImage& out, bool chosen)
{
    const float w = static_cast<float>(out.width);
    const float h = static_cast<float>(out.height);
    PaintAll(out,
             [&](float x, float y)
             {
                 const float d =
                     RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1.0f, h * 0.5f - 1.0f, 14.0f);
                 const float rim = Clamp01(1.0f - std::fabs(d + 2.0f) * 0.7f);
                 // Top to bottom, the chosen button runs from 0.95 to 0.8 and the idle one from
                 // 0.3 to 0.22. The idle rim gets the larger boost because its dark body has room
                 // for it.
                 float g = chosen ? 0.95f - 0.15f * (y / h) : 0.3f - 0.08f * (y / h);
                 g = Clamp01(g + rim * (chosen ? 0.05f : 0.35f));
                 if (chosen)
                 {
                     // A tick near the left edge: a short stroke down to the corner, a long one up.
                     const float cornerX = 13.0f;
                     const float cornerY = h * 0.5f + 4.0f;
                     // `a` and `b` are distances to the two diagonals through the corner; dividing
                     // by sqrt(2) makes them pixels. With y growing downwards, `a` follows the
                     // line falling to the right and `b` the one rising to the right.
                     const float a = std::fabs((x - cornerX) - (y - cornerY)) / 1.414f;
                     const float b = std::fabs((x - cornerX) + (y - cornerY)) / 1.414f;
                     // The x ranges cut the endless lines into strokes and overlap by a pixel at
                     // the corner, so the joint has no hole. The tick ends at x = 22, inside the
                     // 28-pixel left border in the table, which keeps it from being stretched
                     // sideways.
                     const bool onA = x >= cornerX - 5.0f && x <= cornerX + 0.5f && a < 1.6f;
                     const bool onB = x >= cornerX - 0.5f && x <= cornerX + 9.0f && b < 1.6f;
                     if (onA || onB)
                     {
                         g = 0.25f;
                     }
                 }
                 return Color(g, g, g, Coverage(d));
             });
}

// The sprite table holds plain function pointers taking only the image, so the flag is fixed here
// and in the chosen variant.
void PaintChoiceIdle(RgbaImage& out)
{
    PaintChoice(out, false);
}
void PaintChoiceChosen(RgbaImage& out)
{
    PaintChoice(out, true);
}

void PaintPanel(RgbaImage& out)
{
    const float w = static_cast<float>(out.width);
    const float h = static_cast<float>(out.height);
    PaintAll(out,
             [&](float x, float y)
             {
                 const float d =
                     RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1.0f, h * 0.5f - 1.0f, 10.0f);
                 const float rim = Clamp01(1.0f - std::fabs(d + 1.5f) * 0.8f);
                 const float g = 0.85f + rim * 0.15f;
                 // The body is 90 % opaque and rises to fully opaque along the rim, 1.5 pixels
                 // inside the outline.
                 return Color(g, g, g, Coverage(d) * (0.9f + rim * 0.1f));
             });
}

void PaintSliderTrack(RgbaImage& out)
{
    const float w = static_cast<float>(out.width);
    const float h = static_cast<float>(out.height);
    PaintAll(out,
             [&](float x, float y)
             {
                 // The corner radius equals the half height, so the ends are half circles. At 16
                 // pixels high they take 1 + 7 = 8 pixels, exactly the left and right borders in
                 // the table.
                 const float d = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1.0f,
                                                    h * 0.5f - 1.0f, h * 0.5f - 1.0f);
                 return Color(1, 1, 1, Coverage(d));
             });
}

void PaintSliderHandle(RgbaImage& out)
{
    const float r = out.width * 0.5f;
    PaintAll(out,
             [&](float x, float y)
             {
                 const float d = CircleDistance(x, y, r, r, r - 1.0f);
                 // Darkens by up to a quarter towards the bottom, with a thin darker circle 2
                 // pixels inside the outline that sets the knob off from the track.
                 const float g = 1.0f - 0.25f * (y / out.height) - Clamp01(1.0f - std::fabs(d + 2.0f)) * 0.3f;
                 return Color(g, g, g, Coverage(d));
             });
}

void PaintArrow(RgbaImage& out)
{
    // Points up (towards -y): the player's facing on the minimap.
    const float w = static_cast<float>(out.width);
    const float h = static_cast<float>(out.height);
    PaintAll(out,
             [&](float x, float y)
             {
                 const float cx = w * 0.5f;
                 // Distance to a triangle from three edge planes.
                 auto edge = [&](float ax, float ay, float bx, float by)
                 {
                     // The cross product over the edge's length is the signed distance to its
                     // line. It is negative inside only when the corners are passed clockwise as
                     // seen on screen; swapping two of them would turn the sign round.
                     const float ex = bx - ax;
                     const float ey = by - ay;
                     const float len = std::sqrt(ex * ex + ey * ey);
                     return ((x - ax) * ey - (y - ay) * ex) / len;
                 };
                 // Inside means behind all three edges, hence the largest distance. In the
                 // 32-pixel picture the corners are (16, 3), (27, 28) and (5, 28).
                 const float d =
                     std::max({edge(cx, 3.0f, w - 5.0f, h - 4.0f), edge(w - 5.0f, h - 4.0f, 5.0f, h - 4.0f),
                               edge(5.0f, h - 4.0f, cx, 3.0f)});
                 return Color(1, 1, 1, Coverage(d));
             });
}

void PaintVignette(RgbaImage& out)
{
    const float w = static_cast<float>(out.width);
    const float h = static_cast<float>(out.height);
    PaintAll(out,
             [&](float x, float y)
             {
                 const float dx = (x / w - 0.5f) * 2.0f;
                 const float dy = (y / h - 0.5f) * 2.0f;
                 // Scaled so that the corners are 1; the middle of a side is then about 0.71.
                 const float r = std::sqrt(dx * dx + dy * dy) / 1.41421f;
                 const float a = Clamp01((r - 0.35f) / 0.65f);
                 // Smoothstep, so the darkening starts and ends without a visible band. Clear up
                 // to r = 0.35, about 0.57 at the middle of a side, full in the corners.
                 return Color(1, 1, 1, a * a * (3.0f - 2.0f * a));
             });
}

// Hit flashes: opaque at the named screen edge, gone a third of the way in.
template <int kEdge> void PaintEdge(RgbaImage& out)
{
    const float w = static_cast<float>(out.width);
    const float h = static_cast<float>(out.height);
    PaintAll(out,
             [&](float x, float y)
             {
                 float t = 0.0f;
                 switch (kEdge)
                 {
                 case 0:
                     t = x / w;
                     break;
                 case 1:
                     t = 1.0f - x / w;
                     break;
                 case 2:
                     t = y / h;
                     break;
                 default:
                     t = 1.0f - y / h;
                     break;
                 }
                 const float a = Clamp01(1.0f - t);
                 // Squared, so the flash drops quickly: a quarter of its strength is left halfway
                 // across the sprite, none at the far side.
                 return Color(1, 1, 1, a * a);
             });
}

void PaintSoftParticle(RgbaImage& out)
{
    const float r = out.width * 0.5f;
    PaintAll(out,
             [&](float x, float y)
             {
                 const float d = std::sqrt((x - r) * (x - r) + (y - r) * (y - r)) / r;
                 // The bell curve alone would still be about 0.02 at the rim and show the sprite's
                 // outline; the second factor takes it to zero over the last quarter of the
                 // radius.
                 const float a = std::exp(-d * d * 4.0f) * Clamp01((1.0f - d) * 4.0f);
                 return Color(1, 1, 1, a);
             });
}

void PaintSmoke(RgbaImage& out)
{
    const float r = out.width * 0.5f;
    PaintAll(out,
             [&](float x, float y)
             {
                 const float u = x / out.width;
                 const float v = y / out.height;
                 const float n = TileFractalNoise(u * 4, v * 4, 4, 4, 4, 0.55f, 5);
                 const float d = std::sqrt((x - r) * (x - r) + (y - r) * (y - r)) / r;
                 // The round falloff is full out to 0.375 of the radius and zero at the rim, so
                 // noise never reaches the sprite's border. The constant 0.35 keeps the puff from
                 // tearing open where the noise is low; the sum can pass 1, hence the clamp below.
                 const float a = Clamp01((1.0f - d) * 1.6f) * (0.35f + n * 0.9f);
                 const float g = 0.75f + n * 0.25f;
                 return Color(g, g, g, Clamp01(a));
             });
}

void PaintSpark(RgbaImage& out)
{
    const float r = out.width * 0.5f;
    PaintAll(out,
             [&](float x, float y)
             {
                 const float d = std::sqrt((x - r) * (x - r) + (y - r) * (y - r)) / r;
                 const float a = Clamp01(1.0f - d);
                 // Cubed for a small hot core: halfway out only 0.125 is left.
                 return Color(1, 1, 1, a * a * a);
             });
}

// Weapon silhouettes: unions of rounded boxes in a 256 x 96 picture, muzzle to the right.
struct Part
{
    float x0, y0, x1, y1, radius;
};

void PaintParts(RgbaImage& out, std::initializer_list<Part> parts)
{
    PaintAll(out,
             [&](float x, float y)
             {
                 // Farther than any pixel can be, so the first part always replaces it. Taking the
                 // minimum makes the order of the parts irrelevant and hides the outlines where
                 // they overlap.
                 float d = 1e9f;
                 for (const Part& p : parts)
                 {
                     d = std::min(d,
                                  RoundedBoxDistance(x, y, (p.x0 + p.x1) * 0.5f, (p.y0 + p.y1) * 0.5f,
                                                     (p.x1 - p.x0) * 0.5f, (p.y1 - p.y0) * 0.5f, p.radius));
                 }
                 // Lighter top edge: a hint of the metal's shape.
                 const float g = 0.8f + 0.2f * Clamp01(1.0f - y / out.height * 1.5f);
                 return Color(g, g, g, Coverage(d));
             });
}

void PaintPistol(RgbaImage& out)
{
    // The first box, for example, becomes centre (135, 33) with half sizes 65 and 11. The second
    // starts at y = 40, inside the first, so its rounded top corners leave no notch.
    PaintParts(out,
               {{70, 22, 200, 44, 4}, {80, 40, 120, 84, 6}, {118, 44, 134, 56, 3}, {190, 26, 206, 36, 2}});
}

void PaintKnife(RgbaImage& out)
{
    // Grip, guard and a long blade narrowing to its point.
    PaintParts(out,
               {{40, 40, 100, 56, 6}, {98, 32, 108, 64, 2}, {106, 42, 190, 54, 2}, {188, 44, 214, 52, 4}});
}

void PaintRifle(RgbaImage& out)
{
    // Boxes may also just touch, like the last but one, which ends at y = 30 where the body
    // begins. Whole-pixel edges lie half a pixel from the nearest pixel centres, so both rows get
    // full coverage and no seam shows.
    PaintParts(out, {{10, 34, 70, 56, 6},
                     {60, 30, 170, 50, 4},
                     {165, 36, 240, 42, 2},
                     {120, 48, 140, 80, 4},
                     {86, 48, 102, 74, 4},
                     {90, 22, 140, 30, 2},
                     {226, 32, 232, 42, 1}});
}

void PaintShotgun(RgbaImage& out)
{
    // The third and fourth boxes stay 2 pixels apart (y 44 to 46), which leaves a clear slit
    // between the two tubes.
    PaintParts(out, {{8, 38, 80, 58, 8},
                     {70, 34, 150, 50, 4},
                     {140, 34, 246, 44, 3},
                     {150, 46, 220, 54, 3},
                     {88, 48, 104, 72, 4}});
}

void PaintSniper(RgbaImage& out)
{
    // The two small boxes from y = 28 to 36 bridge the 6-pixel gap between the sight and the body;
    // without them the sight would float.
    PaintParts(out, {{6, 38, 70, 58, 8},
                     {60, 36, 160, 50, 4},
                     {155, 40, 250, 45, 2},
                     {84, 18, 150, 30, 6},
                     {100, 28, 110, 36, 1},
                     {130, 28, 140, 36, 1},
                     {90, 48, 104, 72, 4}});
}

void PaintSmg(RgbaImage& out)
{
    PaintParts(out, {{50, 30, 180, 52, 5},
                     {175, 36, 220, 44, 2},
                     {110, 50, 126, 90, 3},
                     {70, 50, 88, 76, 4},
                     {20, 34, 52, 40, 2}});
}

void PaintLauncher(RgbaImage& out)
{
    PaintParts(out,
               {{10, 28, 246, 52, 10}, {100, 50, 116, 80, 4}, {150, 50, 162, 70, 3}, {120, 16, 150, 28, 3}});
}

void PaintGrenade(RgbaImage& out)
{
    const float cx = out.width * 0.5f;
    const float cy = out.height * 0.58f;
    const float r = out.height * 0.34f;
    PaintAll(out,
             [&](float x, float y)
             {
                 float d = CircleDistance(x, y, cx, cy, r);
                 // Sits on top of the body and reaches 3 pixels into it, so the two join without a
                 // gap.
                 d = std::min(d, RoundedBoxDistance(x, y, cx, cy - r - 4.0f, 10.0f, 7.0f, 2.0f));
                 d = std::min(d, RoundedBoxDistance(x, y, cx + 16.0f, cy - r - 2.0f, 12.0f, 3.0f, 1.5f));
                 // Grooves of the body.
                 const float groove =
                     std::fabs(std::fmod(std::fabs(x - cx) + 4.0f, 11.0f) - 5.5f) < 0.8f ? 0.25f : 0.0f;
                 // Grooves are upright lines every 11 pixels, mirrored about the middle at 1.5,
                 // 12.5 and 23.5 pixels from it. They appear only more than 3 pixels inside the
                 // outline, leaving a plain edge.
                 const float g = 0.9f - groove * (d < -3.0f ? 1.0f : 0.0f);
                 return Color(g, g, g, Coverage(d));
             });
}

void PaintMedikit(RgbaImage& out)
{
    const float w = static_cast<float>(out.width);
    const float h = static_cast<float>(out.height);
    PaintAll(out,
             [&](float x, float y)
             {
                 const float box = RoundedBoxDistance(x, y, w * 0.5f, h * 0.55f, w * 0.4f, h * 0.36f, 8.0f);
                 // Only the outline of a small box, 6 pixels thick. Its lower side lies inside the
                 // case and disappears in the union, so what remains looks like a carrying handle.
                 const float handle =
                     std::fabs(RoundedBoxDistance(x, y, w * 0.5f, h * 0.16f, w * 0.14f, h * 0.1f, 5.0f)) -
                     3.0f;
                 const float cross =
                     std::min(RoundedBoxDistance(x, y, w * 0.5f, h * 0.55f, w * 0.06f, h * 0.2f, 1.0f),
                              RoundedBoxDistance(x, y, w * 0.5f, h * 0.55f, w * 0.2f, h * 0.06f, 1.0f));
                 const float a = std::max(Coverage(std::min(box, handle)), 0.0f);
                 // The cross is cut out as a darker grey so the kit's tint still shows it.
                 const float g = 1.0f - Coverage(cross) * 0.65f;
                 return Color(g, g, g, a);
             });
}

// Columns are name, width, height, border (left, top, right, bottom) and painter. Painters with
// fixed pixel offsets, such as the weapons and the crosshair, suit only the size given here. Each
// name should appear once, because a lookup stops at the first match.
constexpr GeneratedSprite kSprites[] = {
    {kSpriteWhite, 4, 4, {}, PaintWhite},
    {kSpriteCircle, 64, 64, {}, PaintCircle},
    {kSpriteRing, 64, 64, {}, PaintRing},
    {kSpriteCrosshair, 64, 64, {}, PaintCrosshair},
    {kSpriteHitMarker, 64, 64, {}, PaintHitMarker},
    {kSpriteRoundedButton, 64, 64, {20, 20, 20, 20}, PaintRoundedButton},
    {kSpritePanel, 64, 64, {16, 16, 16, 16}, PaintPanel},
    {kSpriteChoiceIdle, 64, 64, {20, 20, 20, 20}, PaintChoiceIdle},
    {kSpriteChoiceChosen, 64, 64, {28, 20, 20, 20}, PaintChoiceChosen},
    {kSpriteSliderTrack, 64, 16, {8, 0, 8, 0}, PaintSliderTrack},
    {kSpriteSliderHandle, 48, 48, {}, PaintSliderHandle},
    {kSpriteArrow, 32, 32, {}, PaintArrow},
    {kSpriteVignette, 128, 128, {}, PaintVignette},
    {kSpriteEdgeLeft, 64, 8, {}, PaintEdge<0>},
    {kSpriteEdgeRight, 64, 8, {}, PaintEdge<1>},
    {kSpriteEdgeTop, 8, 64, {}, PaintEdge<2>},
    {kSpriteEdgeBottom, 8, 64, {}, PaintEdge<3>},
    {kSpriteSoftParticle, 64, 64, {}, PaintSoftParticle},
    {kSpriteSmoke, 64, 64, {}, PaintSmoke},
    {kSpriteSpark, 32, 32, {}, PaintSpark},
    {kSpriteWeaponPistol, 256, 96, {}, PaintPistol},
    {kSpriteWeaponKnife, 256, 96, {}, PaintKnife},
    {kSpriteWeaponRifle, 256, 96, {}, PaintRifle},
    {kSpriteWeaponShotgun, 256, 96, {}, PaintShotgun},
    {kSpriteWeaponSniper, 256, 96, {}, PaintSniper},
    {kSpriteWeaponSmg, 256, 96, {}, PaintSmg},
    {kSpriteWeaponLauncher, 256, 96, {}, PaintLauncher},
    {kSpriteGrenade, 96, 96, {}, PaintGrenade},
    {kSpriteMedikit, 96, 96, {}, PaintMedikit},
};
} // namespace

// The span refers to a constant table that lives as long as the program, so callers may keep it.
std::span<const GeneratedSprite> GeneratedSprites()
{
    return kSprites;
}

bool PaintGeneratedSprite(std::string_view name, RgbaImage& out)
{
    for (const GeneratedSprite& s : kSprites)
    {
        if (s.name == name)
        {
            // The size must be set before painting. For an unknown name `out` is left as it was.
            out.Resize(s.width, s.height);
            s.paint(out);
            return true;
        }
    }
    return false;
}

} // namespace mordane

/*
 * Paints the surface textures pixel by pixel from noise, hashes and simple geometry.
 * GenerateMaterialImage picks a generator from a table by material, and Fill calls it once per
 * pixel with the pixel's centre and the pixel size, then packs the returned colour and height into
 * RGBA. Generators keep no state, so a pixel depends only on its position, the tile size and the
 * fixed seeds. Three tables (generators, lighting numbers, names) are indexed by the
 * RenderMaterial value and must stay in the enum's order.
 */
#include "app/render/material.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "app/render/noise.h"

namespace mordane
{

namespace
{
// What a generator returns for one pixel. Fill stores the height in the alpha channel, and
// RgbaImage::Set clamps all four values to [0, 1], so generators need not do so.
struct Texel
{
    Vector3 color;
    float height;
};

// The edges may be given in falling order, which many callers use to get 1 near a feature and 0
// away from it: Smoothstep(2.5, 0.5, 1.5) has t = -1 / -2 = 0.5 and returns 0.5. The edges must
// differ, since their difference is the divisor.
float Smoothstep(float edge0, float edge1, float x)
{
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float Fract(float x)
{
    // Using floor rather than truncation keeps negative input in range: -0.25 gives 0.75.
    return x - std::floor(x);
}

Vector3 Mix(const Vector3& a, const Vector3& b, float t)
{
    return a + (b - a) * t;
}

int WrapInt(int v, int period)
{
    // The % operator keeps the sign of v, so a negative remainder is moved up by one period: -1
    // with period 4 gives 3.
    const int m = v % period;
    return m < 0 ? m + period : m;
}

// Fills the image from a function of (u, v) in [0, 1) and the pixel size in u units.
template <class F> void Fill(RgbaImage& out, int size, F&& texel)
{
    out.Resize(size, size);
    // One pixel's width in u and v. Generators divide distances by it to measure in pixels; at
    // size 256 a distance of 0.01 is 2.56 pixels.
    const float inv = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const Texel t =
                texel((static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv, inv);
            out.Set(x, y, {t.color.x, t.color.y, t.color.z, t.height});
        }
    }
}

Texel Plain(float u, float v, float)
{
    // As in the other generators, the noise gets the same whole-number scale for its coordinates
    // and its period, so the pattern meets itself at the tile's border. Change both together.
    const float grain = TileFractalNoise(u * 32, v * 32, 32, 32, 3, 0.5f, 11);
    const float blotch = TileFractalNoise(u * 4, v * 4, 4, 4, 3, 0.5f, 12);
    const float g = 0.93f + (grain - 0.5f) * 0.06f + (blotch - 0.5f) * 0.06f;
    return {{g, g, g}, 0.5f + (grain - 0.5f) * 0.3f};
}

Texel Concrete(float u, float v, float px)
{
    const float blotch = TileFractalNoise(u * 4, v * 4, 4, 4, 5, 0.55f, 21);
    const float grain = TileFractalNoise(u * 64, v * 64, 64, 64, 2, 0.5f, 22);
    const float stain = Smoothstep(0.56f, 0.78f, TileFractalNoise(u * 2, v * 3, 2, 3, 4, 0.6f, 23));
    // Streaks running down from the top of each cast panel.
    const float streak = Smoothstep(0.5f, 0.9f, TileValueNoise(u * 24, v * 2, 24, 2, 24)) * (1.0f - v) * 0.6f;
    const float cell = TileCellDistance(u * 20, v * 20, 20, 25);
    // One hash for each cell of the 20 x 20 grid decides whether that cell may hold a pit, so pits
    // are scattered instead of filling every cell. The grid size must match the one given to
    // TileCellDistance.
    const float pitSeed = LatticeHash(static_cast<int>(u * 20), static_cast<int>(v * 20), 26);
    const float pit = pitSeed > 0.55f ? Smoothstep(0.16f, 0.06f, cell) : 0.0f;
    // Panel joints along the tile's border and one across the middle: a wall cast in panels.
    const float du = std::min(u, 1.0f - u) / px;
    // Distances are in pixels, so a joint is full within 0.5 pixels and gone at 2.5 whatever the
    // texture size. The third term adds the joint across the middle.
    const float dv = std::min({v, 1.0f - v, std::fabs(v - 0.5f)}) / px;
    const float joint = Smoothstep(2.5f, 0.5f, std::min(du, dv));
    // Tie holes of the formwork in a regular grid.
    const float hx = Fract(u * 4.0f + 0.5f) - 0.5f;
    // Adding 0.5 before Fract and taking it off afterwards gives the signed distance to the
    // nearest grid point: v = 0.25 gives Fract(1.5) - 0.5 = 0, a hole's centre. Below, the factor
    // 0.25 turns grid units back into tile units before dividing by px.
    const float hy = Fract(v * 4.0f + 0.5f) - 0.5f;
    const float tieHole = Smoothstep(2.6f, 1.4f, std::sqrt(hx * hx + hy * hy) * 0.25f / px);

    float g = 0.60f + (blotch - 0.5f) * 0.22f + (grain - 0.5f) * 0.12f;
    Vector3 c{g * 1.0f, g * 0.985f, g * 0.95f};
    c = Mix(c, c * Vector3(0.78f, 0.74f, 0.66f), stain * 0.7f);
    c = Mix(c, c * 0.8f, streak);
    c *= 1.0f - pit * 0.35f - joint * 0.35f - tieHole * 0.5f;
    const float h =
        0.55f + (grain - 0.5f) * 0.5f + (blotch - 0.5f) * 0.2f - pit * 0.35f - joint * 0.4f - tieHole * 0.45f;
    return {c, h};
}

Texel Brick(float u, float v, float px)
{
    constexpr int kRows = 12;
    constexpr int kColumns = 4;
    const float rowF = v * kRows;
    const int row = static_cast<int>(std::floor(rowF));
    const float fy = rowF - static_cast<float>(row);
    // Odd rows shift by half a brick. The row count is even, so the last row (11, shifted) meets
    // row 0 (not shifted) correctly when the tile repeats.
    const float colF = u * kColumns + ((row & 1) != 0 ? 0.5f : 0.0f);
    const int col = static_cast<int>(std::floor(colF));
    const float fx = colF - static_cast<float>(col);
    // A shifted brick crosses the tile's side, and both its halves must get the same hashes. At u
    // = 0.95 in an odd row colF is 4.3, so column 4 wraps to 0, the brick at the left side.
    const int brickX = WrapInt(col, kColumns);
    const float id = LatticeHash(brickX, row, 31);
    const float id2 = LatticeHash(brickX, row, 32);

    // Brick height and width in pixels, about 21.3 and 64 at size 256. Scaling each axis by its
    // own size gives the mortar the same width on both, although bricks are wider than tall.
    const float rowPixels = 1.0f / (kRows * px);
    const float colPixels = 1.0f / (kColumns * px);
    const float edge = std::min(std::min(fx, 1.0f - fx) * colPixels, std::min(fy, 1.0f - fy) * rowPixels);
    const float chip = TileFractalNoise(u * 48, v * 48, 48, 48, 2, 0.5f, 33);
    // Noise is added to the distance before the ramp, which makes the brick outline ragged instead
    // of ruler-straight.
    const float brick = Smoothstep(1.0f, 2.4f, edge + (chip - 0.5f) * 2.0f);

    const float surface = TileFractalNoise(u * 32, v * 32, 32, 32, 3, 0.5f, 34);
    Vector3 tone = Mix({0.50f, 0.22f, 0.15f}, {0.66f, 0.34f, 0.22f}, id);
    // The second hash picks the odd bricks, so they do not depend on the tone that the first hash
    // chose.
    if (id2 < 0.18f)
    {
        tone *= 0.72f; // an over-fired brick here and there
    }
    else if (id2 > 0.9f)
    {
        tone = Mix(tone, {0.62f, 0.5f, 0.4f}, 0.35f);
    }
    // Soot and weather darken the brick faces unevenly.
    const float grime = TileFractalNoise(u * 3, v * 3, 3, 3, 4, 0.5f, 35);
    tone *= 0.82f + (surface - 0.5f) * 0.35f + grime * 0.25f;
    const float mortarGrain = TileValueNoise(u * 96, v * 96, 96, 96, 36);
    const Vector3 mortar = Vector3(0.58f, 0.56f, 0.52f) * (0.85f + mortarGrain * 0.25f);
    const Vector3 c = Mix(mortar, tone, brick);
    const float h = 0.2f + brick * (0.55f + (surface - 0.5f) * 0.3f) + mortarGrain * 0.05f;
    return {c, h};
}

Texel Metal(float u, float v, float px)
{
    constexpr int kPanels = 2;
    const float pu = Fract(u * kPanels);
    const float pv = Fract(v * kPanels);
    // Gives the four panels the distinct numbers 0, 1, 7 and 8, which seed their slight
    // differences in tone.
    const int panel = WrapInt(static_cast<int>(u * kPanels), kPanels) + 7 * static_cast<int>(v * kPanels);
    const float panelPixels = 1.0f / (kPanels * px);
    const float seamDist = std::min(std::min(pu, 1.0f - pu), std::min(pv, 1.0f - pv)) * panelPixels;
    const float seam = Smoothstep(2.0f, 0.5f, seamDist);
    // Rivets in a row just inside each panel edge.
    const float inset = 7.0f / panelPixels;
    // Eight rivets along each panel side. At size 256 a panel is 128 pixels wide, so rivets sit 16
    // pixels apart and 7 pixels in from the edge.
    const float spacing = 1.0f / 8.0f;
    float rivet = 0.0f;
    for (float edgeU : {inset, 1.0f - inset})
    {
        const float dx = (pu - edgeU) * panelPixels;
        const float dy = (Fract(pv / spacing) - 0.5f) * spacing * panelPixels;
        // Taking the maximum, not the sum, keeps the mask within 0 to 1 where rows meet near the
        // panel corners.
        rivet = std::max(rivet, Smoothstep(2.6f, 1.2f, std::sqrt(dx * dx + dy * dy)));
    }
    for (float edgeV : {inset, 1.0f - inset})
    {
        const float dy = (pv - edgeV) * panelPixels;
        const float dx = (Fract(pu / spacing) - 0.5f) * spacing * panelPixels;
        rivet = std::max(rivet, Smoothstep(2.6f, 1.2f, std::sqrt(dx * dx + dy * dy)));
    }
    const float brushed = TileValueNoise(u * 4, v * 160, 4, 160, 41);
    const float fine = TileValueNoise(u * 128, v * 128, 128, 128, 42);
    const float wear = TileFractalNoise(u * 4, v * 4, 4, 4, 5, 0.55f, 43);
    // Seams and rivets lower the wear needed for rust: wear of 0.5 alone gives none, but on a full
    // seam it reaches 0.5 + 0.25 = 0.75, which is full rust.
    const float rustMask = Smoothstep(0.6f, 0.75f, wear + seam * 0.25f + rivet * 0.2f);
    const float tone = 0.9f + (LatticeHash(panel, 1, 44) - 0.5f) * 0.12f;

    Vector3 paint = Vector3(0.52f, 0.55f, 0.57f) * tone * (0.88f + brushed * 0.2f + (fine - 0.5f) * 0.06f);
    const Vector3 rust = Mix({0.36f, 0.18f, 0.09f}, {0.55f, 0.30f, 0.14f}, fine);
    Vector3 c = Mix(paint, rust, rustMask);
    c *= 1.0f - seam * 0.55f;
    // Mixed in after the rust and seam darkening, so rivet heads show bare metal through both.
    c = Mix(c, Vector3(0.55f, 0.57f, 0.58f), rivet * 0.6f);
    const float h = 0.55f - seam * 0.4f + rivet * 0.4f + rustMask * (fine - 0.5f) * 0.3f + brushed * 0.05f;
    return {c, h};
}

Texel Sand(float u, float v, float)
{
    const float dune = TileFractalNoise(u * 3, v * 3, 3, 3, 4, 0.5f, 51);
    // Shifts the phase of the ripples below; a change of 0.5 moves a band by 0.5 * 1.6 = 0.8 of
    // its spacing.
    const float warp = TileFractalNoise(u * 2, v * 2, 2, 2, 3, 0.5f, 52);
    // Wind ripples: bands across V bent by low noise; the 6 keeps them a whole number per tile.
    const float ripple = 0.5f + 0.5f * std::sin((v * 6.0f + warp * 1.6f + u * 0.0f) * 2.0f * kPi);
    const float grain = TileValueNoise(u * 160, v * 160, 160, 160, 53);
    const float grain2 = TileValueNoise(u * 80, v * 80, 80, 80, 54);
    const float cell = TileCellDistance(u * 18, v * 18, 18, 55);
    // As with the concrete pits, a hash per cell thins out the pebbles; cells above 0.82 get one.
    const float pebbleSeed = LatticeHash(static_cast<int>(u * 18), static_cast<int>(v * 18), 56);
    const float pebble = pebbleSeed > 0.82f ? Smoothstep(0.2f, 0.1f, cell) : 0.0f;

    Vector3 c = Vector3(0.80f, 0.69f, 0.49f) * (0.9f + (dune - 0.5f) * 0.25f + ripple * 0.08f);
    c *= 0.92f + grain * 0.12f + (grain2 - 0.5f) * 0.06f;
    c = Mix(c, Vector3(0.52f, 0.45f, 0.36f) * (0.8f + grain * 0.3f), pebble);
    const float h = 0.35f + ripple * 0.3f + (grain - 0.5f) * 0.15f + pebble * 0.3f;
    return {c, h};
}

Texel Camouflage(float u, float v, float)
{
    const float a = TileFractalNoise(u * 3, v * 3, 3, 3, 4, 0.55f, 61);
    const float b = TileFractalNoise(u * 3, v * 3, 3, 3, 4, 0.55f, 62);
    const float k = TileFractalNoise(u * 4, v * 4, 4, 4, 4, 0.55f, 63);
    Vector3 c{0.62f, 0.58f, 0.43f}; // khaki ground
    // Each patch colour covers the ones before it, so the order matters. The ramps are just 0.02
    // wide, which gives nearly hard printed edges without jagged pixels.
    c = Mix(c, {0.34f, 0.40f, 0.24f}, Smoothstep(0.49f, 0.51f, a));
    c = Mix(c, {0.45f, 0.34f, 0.22f}, Smoothstep(0.57f, 0.59f, b));
    c = Mix(c, {0.14f, 0.14f, 0.12f}, Smoothstep(0.65f, 0.67f, k));
    // Canvas weave and a little fading.
    const float weave = 0.5f + 0.25f * (std::sin(u * 2.0f * kPi * 96.0f) + std::sin(v * 2.0f * kPi * 96.0f));
    const float fade = TileFractalNoise(u * 8, v * 8, 8, 8, 3, 0.5f, 64);
    // The two sines keep weave between 0 and 1, so it adds at most 0.1 to the brightness. Their 96
    // whole waves per tile let the cloth repeat.
    c *= 0.9f + weave * 0.1f + (fade - 0.5f) * 0.15f;
    return {c, 0.45f + weave * 0.2f + (fade - 0.5f) * 0.2f};
}

Texel Wood(float u, float v, float px)
{
    constexpr int kPlanks = 4;
    const float plankF = u * kPlanks;
    const int plank = static_cast<int>(std::floor(plankF));
    const float fx = plankF - static_cast<float>(plank);
    // One hash per plank sets its joint position, ring phase and tone, so neighbouring planks
    // differ.
    const float id = LatticeHash(WrapInt(plank, kPlanks), 0, 71);
    // Each plank has an end joint at its own height.
    const float joint = Fract(v + id);
    const float plankPixelsX = 1.0f / (kPlanks * px);
    const float gapX = std::min(fx, 1.0f - fx) * plankPixelsX;
    // The joint value is 0 at the plank's end and wraps from just under 1, so the smaller of the
    // two distances covers both sides. With id 0.3 the end lies at v = 0.7.
    const float gapY = std::min(joint, 1.0f - joint) / px;
    const float gap = Smoothstep(1.8f, 0.6f, std::min(gapX, gapY));

    const float warp = TileFractalNoise(u * 8, v * 2, 8, 2, 3, 0.5f, 72);
    const float rings = 0.5f + 0.5f * std::sin((fx * 5.0f + warp * 4.0f + id * 13.0f) * 2.0f * kPi);
    const float fibre = TileValueNoise(u * 96, v * 6, 96, 6, 73);
    const float tone = 0.85f + (id - 0.5f) * 0.3f;
    // The power pushes middle values towards the dark colour: 0.5 becomes about 0.18, leaving
    // narrow light bands.
    Vector3 c = Mix({0.40f, 0.26f, 0.14f}, {0.62f, 0.44f, 0.26f}, std::pow(rings, 2.5f)) * tone;
    c *= 0.86f + fibre * 0.22f;
    // Nails near the joints, two a plank.
    float nail = 0.0f;
    for (float nx : {0.25f, 0.75f})
    {
        for (float ny : {4.0f * px, -4.0f * px})
        {
            const float dx = (fx - nx) * plankPixelsX;
            // Turns the wrapped value into a signed distance, 0.98 into -0.02, so the nails 4
            // pixels before the joint are found as well as those after it.
            const float jy = joint < 0.5f ? joint : joint - 1.0f;
            const float dy = (jy - ny) / px;
            nail = std::max(nail, Smoothstep(2.0f, 1.0f, std::sqrt(dx * dx + dy * dy)));
        }
    }
    c = Mix(c, Vector3(0.25f, 0.25f, 0.26f), nail);
    c *= 1.0f - gap * 0.8f;
    const float h = 0.55f + (rings - 0.5f) * 0.12f + (fibre - 0.5f) * 0.2f - gap * 0.5f + nail * 0.2f;
    return {c, h};
}

Texel Grass(float u, float v, float)
{
    const float patch = TileFractalNoise(u * 4, v * 4, 4, 4, 5, 0.55f, 81);
    // The two layers are stretched in opposite directions, this one along v and the next along u,
    // so the blades seem to cross.
    const float blades = TileValueNoise(u * 192, v * 48, 192, 48, 82);
    const float blades2 = TileValueNoise(u * 64, v * 160, 64, 160, 83);
    const float dirt = Smoothstep(0.62f, 0.72f, TileFractalNoise(u * 3, v * 3, 3, 3, 4, 0.55f, 84));
    Vector3 c = Mix({0.25f, 0.38f, 0.14f}, {0.46f, 0.47f, 0.21f}, patch);
    c *= 0.75f + blades * 0.3f + blades2 * 0.15f;
    c = Mix(c, Vector3(0.42f, 0.35f, 0.24f) * (0.8f + blades2 * 0.3f), dirt);
    return {c, 0.4f + blades * 0.35f + blades2 * 0.15f - dirt * 0.2f};
}

Texel Asphalt(float u, float v, float)
{
    const float grain = TileValueNoise(u * 128, v * 128, 128, 128, 91);
    const float stones = TileCellDistance(u * 40, v * 40, 40, 92);
    const float stoneTone = LatticeHash(static_cast<int>(u * 40), static_cast<int>(v * 40), 93);
    const float patch = TileFractalNoise(u * 3, v * 3, 3, 3, 4, 0.55f, 94);
    const float stone = Smoothstep(0.3f, 0.18f, stones);
    float g = 0.22f + (patch - 0.5f) * 0.08f + (grain - 0.5f) * 0.06f;
    // Stones with a hash above 0.4 are lighter than the ground and the rest darker: 0.9 adds 0.5 *
    // 0.18 = 0.09 at a stone's middle.
    g = g + stone * (stoneTone - 0.4f) * 0.18f;
    return {{g, g, g * 1.04f}, 0.4f + stone * 0.3f + grain * 0.2f};
}

using TexelFunction = Texel (*)(float, float, float);

// A new material needs an entry here at its enum position; an entry left off the end would be a
// null function pointer.
constexpr TexelFunction kGenerators[kRenderMaterialCount] = {Plain,      Concrete, Brick, Metal,  Sand,
                                                           Camouflage, Wood,     Grass, Asphalt};

// Columns follow the fields of MaterialLook: repeat in metres, highlight strength, exponent,
// relief depth. A row left off the end would be all zeros, still without a compile error.
constexpr MaterialLook kLooks[kRenderMaterialCount] = {
    {2.0f, 0.15f, 24.0f, 0.0005f}, // Plain
    {2.0f, 0.08f, 12.0f, 0.004f},  // Concrete
    {1.0f, 0.05f, 10.0f, 0.008f},  // Brick
    {2.0f, 0.55f, 48.0f, 0.004f},  // Metal
    {3.0f, 0.04f, 8.0f, 0.006f},   // Sand
    {1.5f, 0.06f, 10.0f, 0.001f},  // Camouflage
    {1.2f, 0.10f, 16.0f, 0.003f},  // Wood
    {2.0f, 0.03f, 8.0f, 0.004f},   // Grass
    {2.5f, 0.10f, 20.0f, 0.003f},  // Asphalt
};

constexpr std::string_view kNames[kRenderMaterialCount] = {"plain",      "concrete", "brick", "metal",  "sand",
                                                         "camouflage", "wood",     "grass", "asphalt"};
} // namespace

// The match is exact, including case, and `out` keeps its old value when no name fits.
bool ParseRenderMaterial(std::string_view name, RenderMaterial& out)
{
    for (int i = 0; i < kRenderMaterialCount; ++i)
    {
        if (kNames[i] == name)
        {
            out = static_cast<RenderMaterial>(i);
            return true;
        }
    }
    return false;
}

std::string_view RenderMaterialName(RenderMaterial kind)
{
    const int i = static_cast<int>(kind);
    // Count and values outside the enum give "?" instead of reading past the table.
    return i >= 0 && i < kRenderMaterialCount ? kNames[i] : "?";
}

// The reference points into a constant table, so it stays valid for the whole run. A real material
// is a precondition, checked by assert; Count is not one.
const MaterialLook& LookOf(RenderMaterial kind)
{
    const int i = static_cast<int>(kind);
    assert(i >= 0 && i < kRenderMaterialCount);
    return kLooks[i];
}

void GenerateMaterialImage(RenderMaterial kind, int size, RgbaImage& out)
{
    // A power of two shares no bits with the number below it: 256 & 255 is 0, while 96 & 95 is 64
    // and fails.
    assert(size >= 16 && (size & (size - 1)) == 0);
    const int i = static_cast<int>(kind);
    assert(i >= 0 && i < kRenderMaterialCount);
    Fill(out, size, kGenerators[i]);
}

} // namespace mordane

/*
 * Builds repeating noise from a stateless integer hash of lattice points. Cell indices are wrapped
 * into the period before hashing, so opposite edges of a tile read the same random values. The
 * fractal form layers the value noise, and the cell distance hashes one point into each cell.
 * Equal arguments give equal results.
 */
#include "app/render/noise.h"

#include <algorithm>
#include <cmath>

namespace mordane
{

namespace
{
// The remainder takes the sign of v: with period 4, v = -1 gives m = -1 and becomes 3. The period
// must be positive.
int Wrap(int v, int period)
{
    const int m = v % period;
    return m < 0 ? m + period : m;
}

float Smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

float LatticeHash(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and cannot round
    // up to 1.
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

float TileValueNoise(float x, float y, int periodX, int periodY, std::uint32_t seed)
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    const int x0 = Wrap(ix, periodX);
    const int x1 = Wrap(ix + 1, periodX);
    const int y0 = Wrap(iy, periodY);
    const int y1 = Wrap(iy + 1, periodY);
    const float a = LatticeHash(x0, y0, seed);
    const float b = LatticeHash(x1, y0, seed);
    const float c = LatticeHash(x0, y1, seed);
    const float d = LatticeHash(x1, y1, seed);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float TileFractalNoise(float x, float y, int periodX, int periodY, int octaves, float gain,
                       std::uint32_t seed)
{
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i)
    {
        sum += TileValueNoise(x, y, periodX, periodY, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
        total += weight;
        weight *= gain;
        x *= 2.0f;
        y *= 2.0f;
        periodX *= 2;
        periodY *= 2;
    }
    // The summed weights bring the range back: three octaves at gain 0.5 total 1.75. At least one
    // octave is needed.
    return sum / total;
}

float TileCellDistance(float x, float y, int period, std::uint32_t seed)
{
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    float best = 10.0f;
    for (int dy = -1; dy <= 1; ++dy)
    {
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int cx = ix + dx;
            const int cy = iy + dy;
            const int wx = Wrap(cx, period);
            const int wy = Wrap(cy, period);
            // The point sits in the unwrapped cell but is hashed from the wrapped one, so
            // distances carry on across the tile's edge.
            const float px = static_cast<float>(cx) + LatticeHash(wx, wy, seed);
            const float py = static_cast<float>(cy) + LatticeHash(wx, wy, seed ^ 0x9e3779b9u);
            const float ddx = px - x;
            const float ddy = py - y;
            best = std::min(best, std::sqrt(ddx * ddx + ddy * ddy));
        }
    }
    return best;
}

} // namespace mordane

/*
 * Gathers the pixel rects that changed and boils them down to a short list for redrawing. Add
 * collects them as they come, Merge rewrites the list in place, and rects() hands out the result.
 * Both stages of Merge replace two rects by their bounding box, so the list may cover pixels
 * nobody added but does not lose one that was.
 */
#include "app/render/dirty_region.h"

#include <algorithm>
#include <cstddef>

namespace mordane
{

namespace
{
// Rects closer than this are joined: a few rows of extra pixels cost less than a second pass
// over the same tiles.
constexpr int kJoinMarginPixels = 16;

bool Near(const PixelRect& a, const PixelRect& b)
{
    // Touching counts too: with a.x1 = 10, a rect starting at x 26 is near and one at 27 is not.
    // Both axes must pass.
    return a.x0 <= b.x1 + kJoinMarginPixels && b.x0 <= a.x1 + kJoinMarginPixels &&
           a.y0 <= b.y1 + kJoinMarginPixels && b.y0 <= a.y1 + kJoinMarginPixels;
}
} // namespace

PixelRect Union(const PixelRect& a, const PixelRect& b)
{
    // An empty rect still has coordinates; a default one at 0,0 would stretch the box to the
    // origin.
    if (a.empty())
    {
        return b;
    }
    if (b.empty())
    {
        return a;
    }
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b)
{
    // Rects that do not meet give x1 <= x0 or y1 <= y0, which empty() reports, so nothing is
    // clamped here.
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

void DirtyRegion::Add(const PixelRect& rect)
{
    if (!rect.empty())
    {
        rects_.push_back(rect);
    }
}

void DirtyRegion::Merge(int maxRects)
{
    bool joined = true;
    while (joined)
    {
        // A joined rect has grown and may now reach one that was passed over, so the search starts
        // again. Each join removes a rect, which ends the loop.
        joined = false;
        for (std::size_t i = 0; i < rects_.size() && !joined; ++i)
        {
            for (std::size_t j = i + 1; j < rects_.size(); ++j)
            {
                if (Near(rects_[i], rects_[j]))
                {
                    rects_[i] = Union(rects_[i], rects_[j]);
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    // The floor of 1 guarantees at least two rects inside the loop, so the pair 0 and 1 exists.
    while (static_cast<int>(rects_.size()) > std::max(maxRects, 1))
    {
        std::size_t bestI = 0;
        std::size_t bestJ = 1;
        long long bestWaste = -1;
        for (std::size_t i = 0; i < rects_.size(); ++i)
        {
            for (std::size_t j = i + 1; j < rects_.size(); ++j)
            {
                // Pixels drawn for nothing: 10x10 rects at x 0 and x 40 have a 50x10 union, so 500
                // - 100 - 100 = 300.
                const long long waste =
                    Union(rects_[i], rects_[j]).area() - rects_[i].area() - rects_[j].area();
                if (bestWaste < 0 || waste < bestWaste)
                {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        rects_[bestI] = Union(rects_[bestI], rects_[bestJ]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

long long DirtyRegion::area() const
{
    long long sum = 0;
    for (const PixelRect& r : rects_)
    {
        // Pixels shared by two rects count twice.
        sum += r.area();
    }
    return sum;
}

} // namespace mordane

#pragma once
// Where something kept between frames (the sun's shadow map) changed, as a few rects to clear
// and draw again: software rendering pays for every pixel touched.
#include <vector>

namespace mordane
{

// Whole pixels [x0, x1) x [y0, y1).
struct PixelRect
{
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

PixelRect Union(const PixelRect& a, const PixelRect& b);
PixelRect Intersection(const PixelRect& a, const PixelRect& b);

// What changed this frame, merged into a few rects to redraw.
class DirtyRegion
{
  public:
    void Clear() { rects_.clear(); }
    // Empty rects are ignored.
    void Add(const PixelRect& rect);
    // Joins rects that overlap or nearly touch (redrawing an overlap twice costs more than a thin
    // gap), then the pairs whose union wastes least until at most `maxRects` remain.
    void Merge(int maxRects);
    const std::vector<PixelRect>& rects() const { return rects_; }
    long long area() const;

  private:
    std::vector<PixelRect> rects_;
};

} // namespace mordane

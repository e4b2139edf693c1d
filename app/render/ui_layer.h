#pragma once
// The HUD kept between frames: the UI drawn into a texture of the window's size (premultiplied
// alpha over nothing), redrawn only inside the rects where this frame's quads differ from the ones
// drawn there last. The scene's stretch lays it over the world in the same pass, so a frame whose
// HUD did not change blends no UI pixel at all. Software rendering pays for every pixel touched.
#include <vector>

#include "app/render/gl_context.h"

namespace mordane
{

// Whole drawable pixels [x0, x1) x [y0, y1), top-left origin.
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

// Where the HUD changed this frame, merged into a few rects to redraw.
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

// The texture the HUD is kept in, with its framebuffer. Needs the context current.
class UiLayer
{
  public:
    UiLayer() = default;
    ~UiLayer() { Release(); }
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // (Re)makes the texture when the size changed, cleared; false when the driver refuses it.
    // `remade` tells the caller that nothing of the last frame's HUD is left in it.
    bool Ensure(PixelSize size, bool& remade);
    void Bind() const;
    unsigned texture() const { return texture_; }
    PixelSize size() const { return size_; }
    void Release();

  private:
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    PixelSize size_;
};

} // namespace mordane

#pragma once
// The HUD kept between frames: the UI drawn into a texture of the window's size (premultiplied
// alpha over nothing), redrawn only inside the rects where this frame's quads differ from the ones
// drawn there last. The scene's stretch lays it over the world in the same pass, so a frame whose
// HUD did not change blends no UI pixel at all. Software rendering pays for every pixel touched.
#include "app/render/dirty_region.h"
#include "app/render/gl_context.h"

namespace mordane
{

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

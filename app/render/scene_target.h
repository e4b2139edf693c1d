#pragma once
// Where the 3D scene is drawn, with its depth buffer (the window has none): at the render scale,
// multisampled or not, then resolved and stretched into the window.
#include "app/render/gl_context.h"
#include "app/render/shader.h"

#include <string>

namespace mordane
{

class SceneTarget
{
  public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Builds the stretching shader; needs the context current.
    bool Init(GlApi api, std::string& error);
    // (Re)makes the buffers when the size or sample count changed; false when the driver
    // refuses the framebuffer.
    bool Ensure(PixelSize size, int samples);
    void Bind() const;
    // Copies into framebuffer 0 at `window` size: resolves samples, stretches with filtering.
    void PresentTo(PixelSize window);
    // The buffers only; Shutdown also frees the stretching shader (the context must be current).
    void Release();
    void Shutdown();
    PixelSize size() const { return size_; }

  private:
    unsigned framebuffer_ = 0;
    unsigned color_ = 0; // a texture; a renderbuffer when multisampled
    unsigned depth_ = 0;
    unsigned resolveFramebuffer_ = 0; // a multisampled target that must also be stretched
    unsigned resolveColor_ = 0;       // texture
    Shader present_;
    int sceneUnit_ = 0;
    bool bgra_ = false;
    unsigned emptyVertexArray_ = 0;
    PixelSize size_;
    int samples_ = 0;
};

} // namespace mordane

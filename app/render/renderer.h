#pragma once
// The desktop renderer: draws one FrameDesc into the window's drawable. It knows nothing of game
// objects; the scene walker describes each frame to it.
//
// Order: the sun's shadow map, the held weapon's solid parts in a slice of depth in front of the
// world, solid meshes near to far, sky, see-through meshes, particles, the weapon's see-through
// parts (all at the quality's render scale, then stretched to the window), then the UI at full
// resolution.
#include <cstddef>
#include <optional>
#include <string>

#include "app/render/billboard_pass.h"
#include "app/render/font.h"
#include "app/render/frame_desc.h"
#include "app/render/gl_context.h"
#include "app/render/image.h"
#include "app/render/mesh_pass.h"
#include "app/render/quality.h"
#include "app/render/render_stats.h"
#include "app/render/scene_target.h"
#include "app/render/shadow_map.h"
#include "app/render/sky_pass.h"
#include "app/render/sprite_library.h"
#include "app/render/ui_pass.h"

namespace mordane
{

struct RendererOptions
{
    GlApi api = GlApi::Desktop; // the dialect the shaders are built for: the context's own
    int quality = kDefaultQualityLevel;
    int materialTextureSize = 256;
    // Build every shader variant at Init instead of when first needed (tests: a variant that does
    // not compile fails there, not in the middle of a game).
    bool buildAllShaders = false;
    // Wait for the GPU after each pass and time it into RenderStats (measurements only).
    bool profilePasses = false;
};

class Renderer
{
  public:
    Renderer() = default;
    // Frees the GL objects, so it must go while the window's context is still current: the
    // window outlives the renderer.
    ~Renderer() { Shutdown(); }
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs the window's context current. Builds the shaders, meshes, material textures,
    // generated sprites and the font cache; false with `error` set when any of them fails.
    bool Init(const RendererOptions& options, std::string& error);
    void Shutdown();

    // 0..5, clamped: render scale, particle share, point lights, surface detail, shadows,
    // texture filtering, multisampling.
    void SetQuality(int level);
    int quality() const { return quality_; }

    void Render(const FrameDesc& frame, PixelSize drawable);
    // The frame Render just drew (call before swapping buffers), top row first.
    void ReadPixels(RgbaImage& out) const;
    bool SaveScreenshot(const std::string& path, std::string& error) const;

    // Wait for the GPU after each pass and time it into stats() (measurements only).
    void SetProfilePasses(bool on) { profile_ = on; }
    bool profilePasses() const { return profile_; }
    // Leave out of the frame what stands wholly behind the nearest big boxes (on; the same
    // picture either way).
    void SetOcclusionCulling(bool on) { meshes_.SetOcclusionCulling(on); }
    // Draw flat faces turned from the sun with a program that leaves the sun out (on; off gives
    // them the whole program, which lights them only where relief bends a normal past the edge).
    void SetSunSideSplit(bool on) { meshes_.SetSunSideSplit(on); }
    // Leave out the wholly clear blocks of UI pictures drawn at their size or larger (on; the
    // same picture either way).
    void SetUiTrimming(bool on) { ui_.SetTrimClearBlocks(on); }

    SpriteLibrary& sprites() { return sprites_; }
    FontCache& fonts() { return fonts_; }
    const RenderStats& stats() const { return stats_; }

  private:
    // Both return how many of the frame's UI quads they drew (the leading soft ones).
    std::size_t DrawScene(const FrameDesc& frame, PixelSize drawable, const QualitySettings& quality);
    // The frame's leading soft UI quads, into the scene's target before it is stretched.
    std::size_t DrawSoftUiWithScene(const FrameDesc& frame, PixelSize drawable, PixelSize scene);

    // Milliseconds since the last mark; waits for the GPU first. 0 unless profiling.
    double Mark();

    bool ready_ = false;
    bool warnedNoTarget_ = false;
    bool profile_ = false;
    GlApi api_ = GlApi::Desktop;
    double lastMark_ = 0.0;
    int quality_ = kDefaultQualityLevel;
    PixelSize lastDrawable_;
    SkyPass sky_;
    MeshPass meshes_;
    BillboardPass billboards_;
    UiPass ui_;
    SceneTarget target_;
    ShadowMap shadowMap_;
    ShadowMap stillShadowMap_; // the casters that stand still, copied into shadowMap_ each frame
    std::optional<ShadowFrame> lastShadowFrame_;
    SpriteLibrary sprites_;
    FontCache fonts_;
    RenderStats stats_;
};

} // namespace mordane

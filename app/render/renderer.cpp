#include "app/render/renderer.h"

#include <chrono>
#include <cmath>
#include <epoxy/gl.h>

#include "app/render/render_view.h"
#include "app/render/screenshot.h"
#include "engine/log/log.h"

namespace mordane
{

namespace
{
// The held weapon's layer: close enough that a barrel at the eye still shows, deep enough for
// an arm's length with room to spare.
constexpr float kViewModelNearClip = 0.01f;
constexpr float kViewModelFarClip = 10.0f;
// The slice of the depth buffer in front of the whole world that the weapon is drawn into; the
// world keeps the rest, too little lost to show.
constexpr float kViewModelDepth = 1.0f / 256.0f;

void SetDepthRange(GlApi api, float nearDepth, float farDepth)
{
    if (api == GlApi::Es)
    {
        glDepthRangef(nearDepth, farDepth);
    }
    else
    {
        glDepthRange(nearDepth, farDepth);
    }
}
} // namespace

bool Renderer::Init(const RendererOptions& options, std::string& error)
{
    const auto start = std::chrono::steady_clock::now();
    if (!fonts_.Init(error) || !sky_.Init(options.api, error) ||
        !meshes_.Init(options.api, options.materialTextureSize, options.quality, options.buildAllShaders,
                      error) ||
        !billboards_.Init(options.api, error) || !ui_.Init(options.api, error) ||
        !target_.Init(options.api, error))
    {
        Shutdown();
        return false;
    }
    sprites_.RegisterGenerated();
    SetQuality(options.quality);
    profile_ = options.profilePasses;
    api_ = options.api;
    ready_ = true;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::Info("Renderer ready in " + std::to_string(static_cast<int>(ms)) + " ms");
    return true;
}

void Renderer::Shutdown()
{
    sky_.Release();
    meshes_.Release();
    billboards_.Release();
    ui_.Release();
    target_.Shutdown();
    shadowMap_.Release();
    stillShadowMap_.Release();
    sprites_.Release();
    fonts_.ReleaseGpu();
    fonts_.Release();
    ready_ = false;
}

// Takes effect at the next Render, which looks the level up again each frame.
void Renderer::SetQuality(int level)
{
    quality_ = std::clamp(level, 0, kQualityLevelCount - 1);
}

double Renderer::Mark()
{
    if (!profile_)
    {
        return 0.0;
    }
    // GL queues its work, so without this wait the clock would measure how long the calls took to
    // issue, not to draw.
    glFinish();
    const double now =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    const double elapsed = now - lastMark_;
    lastMark_ = now;
    return elapsed;
}

std::size_t Renderer::DrawScene(const FrameDesc& frame, PixelSize drawable, const QualitySettings& quality)
{
    PixelSize scene{std::max(1, static_cast<int>(std::lround(drawable.width * quality.renderScale))),
                    std::max(1, static_cast<int>(std::lround(drawable.height * quality.renderScale)))};
    // The scene is always drawn into our own target, even at full size: the window has no depth
    // buffer, so that the software rasteriser may fill the stretch by its fast way.
    bool offscreen = target_.Ensure(scene, quality.multisamples);
    if (!offscreen && !warnedNoTarget_)
    {
        warnedNoTarget_ = true;
        Log::Warning("Cannot make the scene's framebuffer; trying it at full size without samples");
    }
    if (!offscreen)
    {
        scene = drawable;
        offscreen = target_.Ensure(scene, 0);
    }
    const float aspect = frame.camera.aspect > 0.0f
                             ? frame.camera.aspect
                             : static_cast<float>(drawable.width) / static_cast<float>(drawable.height);
    const RenderView view = RenderView::FromCamera(frame.camera, aspect);
    const bool shadows = quality.shadowMapSize > 0 && frame.lighting.sunIntensity > 0.0f &&
                         shadowMap_.Ensure(quality.shadowMapSize);
    ShadowFrame shadowFrame;
    if (shadows)
    {
        shadowFrame =
            ShadowFrame::Fit(view, frame.lighting.sunDirection, quality.shadowMetres, quality.shadowMapSize,
                             lastShadowFrame_ ? &*lastShadowFrame_ : nullptr);
        lastShadowFrame_ = shadowFrame;
    }
    const float focalPixels = static_cast<float>(scene.height) * 0.5f /
                              std::tan(glm::radians(Clamp(frame.camera.fovY, 1.0f, 179.0f)) * 0.5f);
    // Without room for the still map the sun's map is drawn whole every frame.
    const bool keepStill = shadows && stillShadowMap_.Ensure(quality.shadowMapSize);
    meshes_.Prepare(frame, view, focalPixels, quality, shadows ? &shadowFrame : nullptr, keepStill, stats_);
    if (shadows)
    {
        meshes_.DrawShadowCasters(shadowMap_, keepStill ? &stillShadowMap_ : nullptr, stats_);
    }
    stats_.shadowMilliseconds = Mark();

    const bool useTarget =
        offscreen && target_.size().width == scene.width && target_.size().height == scene.height;
    if (useTarget)
    {
        target_.Bind();
    }
    else
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    stats_.sceneWidth = scene.width;
    stats_.sceneHeight = scene.height;
    glViewport(0, 0, scene.width, scene.height);
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const ShadowMap* shadowMap = shadows ? &shadowMap_ : nullptr;
    // The held weapon first, in front of everything: the world behind it fails the depth test
    // instead of being shaded and then covered, and no depth clear is needed between them.
    CameraDesc layer = frame.camera;
    layer.nearClip = kViewModelNearClip;
    layer.farClip = kViewModelFarClip;
    const RenderView layerView = RenderView::FromCamera(layer, aspect);
    const bool viewModel = meshes_.HasViewModel();
    if (viewModel)
    {
        SetDepthRange(api_, 0.0f, kViewModelDepth);
        meshes_.DrawViewModelSolid(layerView, stats_);
        SetDepthRange(api_, kViewModelDepth, 1.0f);
    }
    meshes_.DrawSolid(shadowMap, stats_);
    stats_.solidMilliseconds = Mark();
    // Only where the nearest boxes and the ground leave it open: elsewhere it would fail the
    // depth test at every pixel. (A scissor, so the pixels it does draw come out as they would.)
    const SceneRect sky = frame.drawSky ? meshes_.OpenSky() : SceneRect{0.0f, 0.0f, 0.0f, 0.0f};
    if (!sky.empty())
    {
        const int x0 = static_cast<int>(std::floor(sky.x0 * static_cast<float>(scene.width)));
        const int y0 = static_cast<int>(std::floor(sky.y0 * static_cast<float>(scene.height)));
        const int x1 = static_cast<int>(std::ceil(sky.x1 * static_cast<float>(scene.width)));
        const int y1 = static_cast<int>(std::ceil(sky.y1 * static_cast<float>(scene.height)));
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, x1 - x0, y1 - y0);
        sky_.Draw(frame.lighting, view);
        glDisable(GL_SCISSOR_TEST);
    }
    stats_.skyMilliseconds = Mark();
    meshes_.DrawSeeThrough(shadowMap, stats_);
    billboards_.Draw(frame, view, quality, sprites_, stats_);
    if (viewModel)
    {
        SetDepthRange(api_, 0.0f, kViewModelDepth);
        meshes_.DrawViewModelSeeThrough(layerView, stats_);
        SetDepthRange(api_, 0.0f, 1.0f);
    }
    stats_.effectsMilliseconds = Mark();
    std::size_t uiDrawn = 0;
    if (useTarget)
    {
        uiDrawn = DrawSoftUiWithScene(frame, drawable, scene);
        target_.PresentTo(drawable);
    }
    stats_.presentMilliseconds = Mark();
    return uiDrawn;
}

std::size_t Renderer::DrawSoftUiWithScene(const FrameDesc& frame, PixelSize drawable, PixelSize scene)
{
    // Only the leading ones: with nothing under them, drawn before the stretch they look the
    // same, and at Medium the scene has about a third of the window's pixels.
    std::size_t soft = 0;
    while (soft < frame.ui.size() && frame.ui[soft].soft && frame.ui[soft].kind == UiKind::Quad &&
           !frame.ui[soft].clip)
    {
        ++soft;
    }
    if (soft > 0)
    {
        ui_.Draw(std::span(frame.ui).first(soft), drawable.width, drawable.height,
                 static_cast<float>(scene.width) / static_cast<float>(drawable.width), sprites_, fonts_, stats_);
        stats_.uiMilliseconds = Mark();
    }
    return soft;
}

void Renderer::Render(const FrameDesc& frame, PixelSize drawable)
{
    const auto start = std::chrono::steady_clock::now();
    stats_ = {};
    if (!ready_ || drawable.width <= 0 || drawable.height <= 0)
    {
        return;
    }
    lastDrawable_ = drawable;
    Mark();
    const QualitySettings& quality = QualityLevel(quality_);
    glDisable(GL_SCISSOR_TEST);
    std::size_t uiDrawnWithScene = 0;
    if (frame.hasCamera)
    {
        uiDrawnWithScene = DrawScene(frame, drawable, quality);
    }
    else
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawable.width, drawable.height);
        glDepthMask(GL_TRUE);
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.width, drawable.height);
    ui_.Draw(std::span(frame.ui).subspan(uiDrawnWithScene), drawable.width, drawable.height, 1.0f, sprites_,
             fonts_, stats_);
    fonts_.EndFrame();
    sprites_.EndFrame();
    stats_.uiMilliseconds += Mark();
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::ReadPixels(RgbaImage& out) const
{
    // The size is that of the last frame drawn, so Render must have run before this.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ReadFramebuffer(lastDrawable_.width, lastDrawable_.height, out);
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const
{
    RgbaImage image;
    ReadPixels(image);
    // The window's alpha is not part of the picture.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
    {
        image.rgba[i] = 255;
    }
    return WritePng(path, image, error);
}

} // namespace mordane

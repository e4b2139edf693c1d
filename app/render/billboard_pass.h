/*
 * Declares the renderer step for a frame's billboards: Draw takes the frame's list, DrawRun covers
 * one stretch of it, and the vectors are members so their storage can outlast a frame.
 */
#pragma once
// Particles as camera-facing squares: the additive ones in one go, the alpha ones far to near.
#include <string>
#include <vector>

#include "app/render/frame_desc.h"
#include "app/render/gl_context.h"
#include "app/render/quality.h"
#include "app/render/render_stats.h"
#include "app/render/render_view.h"
#include "app/render/shader.h"
#include "app/render/sprite_library.h"

namespace mordane
{

class BillboardPass
{
  public:
    bool Init(GlApi api, std::string& error);
    void Release();
    // After the solid world: tests depth, writes none.
    void Draw(const FrameDesc& frame, const RenderView& view, const QualitySettings& quality,
              const SpriteLibrary& sprites, RenderStats& stats);

  private:
    // Nine floats with no padding between them, so one square takes 36 bytes.
    struct Instance
    {
        float centerSize[4];
        float color[4];
        float rotation;
    };
    struct Pick
    {
        float distance;
        int draw;
    };

    // A run has a single sprite and a single blend mode, so a change of either needs another run.
    void DrawRun(int first, int count, SpriteId sprite, BillboardBlend blend, const SpriteLibrary& sprites,
                 RenderStats& stats);

    Shader shader_;
    unsigned vao_ = 0;
    unsigned cornerBuffer_ = 0;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    // Minus one is GL's value for no uniform; setting a uniform at that location is silently
    // ignored.
    int viewProjection_ = -1;
    int cameraRight_ = -1;
    int cameraUp_ = -1;
    int cameraPosition_ = -1;
    int fogDensity_ = -1;
    int additive_ = -1;
    SpriteId softParticle_ = kNoSprite;
    std::vector<Pick> picks_;
    std::vector<Instance> instances_;
};

} // namespace mordane

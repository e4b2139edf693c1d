/*
 * Draws a frame's billboards as instanced quads. Draw picks the visible ones, sorts them, copies
 * them into one buffer in sorted order, and has DrawRun issue a call for each stretch that shares
 * a blend and a sprite. Because picks_ and instances_ keep the same order, the index where a run
 * starts is also its place in the buffer. Init must have succeeded before Draw, and Init, Draw and
 * Release all need a current GL context.
 */
#include "app/render/billboard_pass.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/shader_sources.h"

namespace mordane
{

namespace
{
// Nine floats an instance: four for centre and size, four for colour, one for rotation. This, the
// offsets below and the layout of Instance must change together.
constexpr auto kInstanceStride = static_cast<GLsizei>(sizeof(float) * 9);

// Makes instance number first the start of the next draw by moving the attribute pointers, which
// avoids needing a base-instance draw call. With 36 bytes an instance, first = 10 starts at byte
// 360. The pointers go into the bound vertex array and refer to the bound array buffer, so both
// bindings must be right before the call.
void PointInstances(std::size_t first)
{
    const std::size_t base = first * sizeof(float) * 9;
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kInstanceStride, reinterpret_cast<const void*>(base));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(base + sizeof(float) * 4));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(base + sizeof(float) * 8));
}

// Lower quality keeps a fixed, evenly spread share of each frame's particles: the same index
// always stays or goes, so a burst thins out instead of flickering.
bool Kept(int index, float fraction)
{
    if (fraction >= 1.0f)
    {
        return true;
    }
    // Only the fractional part counts, and it scatters neighbouring indices evenly over 0 to 1. At
    // a fraction of 0.5, indices 0, 2 and 4 (0, 0.236, 0.472) stay, while 1 and 3 (0.618, 0.854)
    // go.
    const float spread = static_cast<float>(index) * 0.6180339887f;
    return spread - std::floor(spread) < fraction;
}
} // namespace

bool BillboardPass::Init(GlApi api, std::string& error)
{
    if (!shader_.Build("billboard", shaders::kBillboardVertex, shaders::kBillboardFragment, api, error))
    {
        return false;
    }
    viewProjection_ = shader_.Location("uViewProjection");
    cameraRight_ = shader_.Location("uCameraRight");
    cameraUp_ = shader_.Location("uCameraUp");
    cameraPosition_ = shader_.Location("uCameraPosition");
    fogDensity_ = shader_.Location("uFogDensity");
    additive_ = shader_.Location("uAdditive");
    shader_.SetSamplerUnit("uSprite", 0);
    // Two triangles that make up a unit square; the six corners are the vertex count that DrawRun
    // passes.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &cornerBuffer_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The corner attribute keeps its own buffer, since the vertex array recorded it when the
    // pointer was set. Rebinding here affects only the pointers set from now on.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint location = 1; location <= 3; ++location)
    {
        glEnableVertexAttribArray(location);
        // A divisor of 1 moves these attributes on once per instance, while the corner at location
        // 0 still moves once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    PointInstances(0);
    glBindVertexArray(0);
    return true;
}

void BillboardPass::Release()
{
    shader_.Release();
    // Init creates the array and both buffers together, so one test covers all three. Zeroing them
    // afterwards makes a second Release harmless.
    if (vao_ != 0)
    {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &cornerBuffer_);
        glDeleteBuffers(1, &instanceBuffer_);
        vao_ = cornerBuffer_ = instanceBuffer_ = 0;
        instanceCapacity_ = 0;
    }
}

void BillboardPass::DrawRun(int first, int count, SpriteId sprite, BillboardBlend blend,
                            const SpriteLibrary& sprites, RenderStats& stats)
{
    // A billboard without a sprite uses the soft particle, and so does one whose sprite is not in
    // the library. If that is missing as well, the run is left out and not counted as a draw call.
    const Sprite* s = sprites.Get(sprite == kNoSprite ? softParticle_ : sprite);
    if (s == nullptr)
    {
        s = sprites.Get(softParticle_);
    }
    if (s == nullptr)
    {
        return;
    }
    s->texture.Bind(0);
    const bool additive = blend == BillboardBlend::Additive;
    glUniform1f(additive_, additive ? 1.0f : 0.0f);
    // Premultiplied colour: additive adds it, alpha covers what is behind by its alpha.
    glBlendFunc(GL_ONE, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    // Relies on Draw having left the instance buffer and the vertex array bound; binding another
    // array buffer in between would point the attributes at the wrong data.
    PointInstances(static_cast<std::size_t>(first));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
    ++stats.drawCalls;
}

void BillboardPass::Draw(const FrameDesc& frame, const RenderView& view, const QualitySettings& quality,
                         const SpriteLibrary& sprites, RenderStats& stats)
{
    if (frame.billboards.empty())
    {
        return;
    }
    // Looked up on first use, and tried again on later frames for as long as it has not been
    // found.
    if (softParticle_ == kNoSprite)
    {
        softParticle_ = sprites.Find(kSpriteSoftParticle);
    }
    picks_.clear();
    const int count = static_cast<int>(frame.billboards.size());
    for (int i = 0; i < count; ++i)
    {
        const BillboardDraw& b = frame.billboards[static_cast<std::size_t>(i)];
        if (!Kept(i, quality.particleFraction) || b.color.a <= 0.0f ||
            !view.SphereVisible(b.position, b.size))
        {
            continue;
        }
        // The distance is the depth along the view direction, not the straight line to the camera,
        // and the index leads back to the billboard after sorting.
        picks_.push_back({glm::dot(b.position - view.position, view.forward), i});
    }
    if (picks_.empty())
    {
        return;
    }
    // Additive first, grouped by sprite (order does not change a sum); then alpha far to near.
    std::sort(picks_.begin(), picks_.end(),
              [&](const Pick& x, const Pick& y)
              {
                  const BillboardDraw& a = frame.billboards[static_cast<std::size_t>(x.draw)];
                  const BillboardDraw& b = frame.billboards[static_cast<std::size_t>(y.draw)];
                  if (a.blend != b.blend)
                  {
                      return a.blend == BillboardBlend::Additive;
                  }
                  if (a.blend == BillboardBlend::Additive)
                  {
                      // Grouping equal sprites puts them side by side, so that they merge into a
                      // single run.
                      return a.sprite < b.sprite;
                  }
                  // The farther one comes first, because alpha blending needs what lies behind to
                  // be drawn already. Different sprites can therefore alternate by depth, and each
                  // change costs a draw call.
                  return x.distance > y.distance;
              });
    instances_.resize(picks_.size());
    for (std::size_t i = 0; i < picks_.size(); ++i)
    {
        const BillboardDraw& b = frame.billboards[static_cast<std::size_t>(picks_[i].draw)];
        Instance& out = instances_[i];
        out.centerSize[0] = b.position.x;
        out.centerSize[1] = b.position.y;
        out.centerSize[2] = b.position.z;
        out.centerSize[3] = b.size;
        out.color[0] = b.color.r;
        out.color[1] = b.color.g;
        out.color[2] = b.color.b;
        out.color[3] = b.color.a;
        // Billboards carry degrees; the buffer carries radians.
        out.rotation = b.rotation * kDeg2Rad;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances_.size() * sizeof(Instance);
    instanceCapacity_ = std::max(instanceCapacity_, bytes);
    // Passing no data asks for fresh storage of the same size, so the driver need not wait for
    // draws still reading the old contents. The capacity only grows, which keeps the size steady
    // when the particle count dips.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

    shader_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(cameraRight_, 1, glm::value_ptr(view.right));
    glUniform3fv(cameraUp_, 1, glm::value_ptr(view.up));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(view.position));
    // Fog that is switched off is passed as a density of 0, so the shader needs no separate flag.
    glUniform1f(fogDensity_, frame.lighting.fog ? frame.lighting.fogDensity : 0.0f);
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written: solid objects still hide billboards, but billboards do not
    // cut holes in one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(vao_);
    int runStart = 0;
    // Runs one step past the last pick so that the final run is drawn as well. For sprites A, A, B
    // of one blend, i = 2 draws two from index 0 and i = 3 draws one from index 2.
    for (int i = 1; i <= static_cast<int>(picks_.size()); ++i)
    {
        const BillboardDraw& first =
            frame.billboards[static_cast<std::size_t>(picks_[static_cast<std::size_t>(runStart)].draw)];
        const bool end = i == static_cast<int>(picks_.size());
        if (!end)
        {
            const BillboardDraw& b =
                frame.billboards[static_cast<std::size_t>(picks_[static_cast<std::size_t>(i)].draw)];
            if (b.blend == first.blend && b.sprite == first.sprite)
            {
                continue;
            }
        }
        DrawRun(runStart, i - runStart, first.sprite, first.blend, sprites, stats);
        runStart = i;
    }
    stats.billboardsDrawn += static_cast<int>(picks_.size());
    glBindVertexArray(0);
    // Depth writing must come back on, because a masked depth buffer would also ignore the next
    // clear. Face culling stays off, so a pass that needs it has to enable it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace mordane

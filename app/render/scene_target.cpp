/*
 * Owns the offscreen framebuffer that a frame is drawn into and the pass that stretches the result
 * over the window. Init comes first, with the context current, because it records the pixel order
 * Ensure uses for textures and builds the program PresentTo draws with. Then, for each frame,
 * Ensure fits the buffers to the size and sample count, Bind directs drawing into them, and
 * PresentTo copies the colour out. With samples above 0, the colour passes through a second,
 * single-sample framebuffer on the way.
 */
#include "app/render/scene_target.h"

#include <epoxy/gl.h>

#include "app/render/shader_sources.h"

namespace mordane
{

namespace
{
// Kept in blue-green-red-alpha order on desktop GL: the software rasteriser stretches only such
// a picture by its fast way (more than a millisecond a frame at Medium).
unsigned MakeColorTexture(PixelSize size, bool bgra)
{
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (bgra)
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width, size.height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    }
    else
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // The default minifying filter expects mipmaps; with only level 0 present the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Under the default repeat mode, filtering at the border would blend in texels from the
    // opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}
} // namespace

SceneTarget::~SceneTarget()
{
    Shutdown();
}

void SceneTarget::Shutdown()
{
    Release();
    present_.Release();
    if (emptyVertexArray_ != 0)
    {
        glDeleteVertexArrays(1, &emptyVertexArray_);
        emptyVertexArray_ = 0;
    }
}

bool SceneTarget::Init(GlApi api, std::string& error)
{
    bgra_ = api == GlApi::Desktop;
    if (!present_.Build("present", shaders::kPresentVertex, shaders::kPresentFragment, api, error))
    {
        return false;
    }
    present_.SetSamplerUnit("uScene", sceneUnit_);
    // Core profiles draw nothing without a vertex array bound, even one with no attributes.
    glGenVertexArrays(1, &emptyVertexArray_);
    return true;
}

void SceneTarget::Release()
{
    if (framebuffer_ != 0)
    {
        glDeleteFramebuffers(1, &framebuffer_);
        // The name in color_ belongs to a renderbuffer or a texture depending on samples_, so
        // samples_ must still describe the old buffers here. That is why Ensure calls this before
        // storing the new count.
        if (samples_ > 0)
        {
            glDeleteRenderbuffers(1, &color_);
        }
        else
        {
            glDeleteTextures(1, &color_);
        }
        glDeleteRenderbuffers(1, &depth_);
        framebuffer_ = color_ = depth_ = 0;
    }
    if (resolveFramebuffer_ != 0)
    {
        glDeleteFramebuffers(1, &resolveFramebuffer_);
        glDeleteTextures(1, &resolveColor_);
        resolveFramebuffer_ = resolveColor_ = 0;
    }
    size_ = {};
    samples_ = 0;
}

// Leaves framebuffer 0 bound after making buffers and leaves the binding alone when reusing them,
// so Bind must follow either way.
bool SceneTarget::Ensure(PixelSize size, int samples)
{
    if (framebuffer_ != 0 && size.width == size_.width && size.height == size_.height && samples == samples_)
    {
        return true;
    }
    Release();
    size_ = size;
    samples_ = samples;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (samples > 0)
    {
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.width, size.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    }
    else
    {
        color_ = MakeColorTexture(size, bgra_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    }
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // A sample count of 0 gives ordinary single-sample storage, so one call serves both cases.
    // Depth must match the colour's sample count or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 0)
    {
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        // Samples resolve only into the same format on some drivers: the renderbuffer's own.
        resolveColor_ = MakeColorTexture(size, false);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor_, 0);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok)
    {
        // Clearing everything makes the next Ensure try again rather than match the failed size.
        // Until one succeeds, framebuffer_ is 0 and Bind would select the window.
        Release();
    }
    return ok;
}

void SceneTarget::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

// Depth testing, blending and culling stay off afterwards, and the viewport stays at the window's
// size; later passes must set what they need.
void SceneTarget::PresentTo(PixelSize window)
{
    unsigned source = color_;
    if (samples_ > 0)
    {
        // Samples resolve only at the same size and (on ES) the same format: resolve into our
        // own texture, then stretch that into the window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, size_.width, size_.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveColor_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.width, window.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Same size: texel centres land on pixel centres and the filter changes nothing.
    present_.Use();
    glActiveTexture(GL_TEXTURE0 + sceneUnit_);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(emptyVertexArray_);
    // Vertices 0 to 5 become corners 0 1 2 0 2 3 in the shader: vertex 4 gives corner 2, which is
    // (1,1) and lands at the top right.
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Clearing depth obeys this mask too, so leaving it off would stop a later glClear from
    // resetting the depth buffer.
    glDepthMask(GL_TRUE);
}

} // namespace mordane

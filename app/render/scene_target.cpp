#include "app/render/scene_target.h"

#include <epoxy/gl.h>

namespace mordane
{

SceneTarget::~SceneTarget()
{
    Release();
}

void SceneTarget::Release()
{
    if (framebuffer_ != 0)
    {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
        framebuffer_ = color_ = depth_ = 0;
    }
    if (resolveFramebuffer_ != 0)
    {
        glDeleteFramebuffers(1, &resolveFramebuffer_);
        glDeleteRenderbuffers(1, &resolveColor_);
        resolveFramebuffer_ = resolveColor_ = 0;
    }
    size_ = {};
    samples_ = 0;
}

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
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 0)
    {
        glGenFramebuffers(1, &resolveFramebuffer_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok)
    {
        Release();
    }
    return ok;
}

void SceneTarget::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void SceneTarget::PresentTo(PixelSize window)
{
    unsigned source = framebuffer_;
    const bool stretched = window.width != size_.width || window.height != size_.height;
    if (samples_ > 0)
    {
        // Samples resolve only at the same size and (on ES) the same format: resolve into our
        // own copy, then copy or stretch that into the window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, size_.width, size_.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFramebuffer_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, window.width, window.height, GL_COLOR_BUFFER_BIT,
                      stretched ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace mordane

/*
 * Holds a texture and the framebuffer that draws into it, made and deleted as a pair. Ensure comes
 * before Bind: it keeps the pair while the size is unchanged, and otherwise releases it and builds
 * a new one. After a refusal both ids are zero, so the next Ensure tries again.
 */
#include "app/render/ui_layer.h"

#include <epoxy/gl.h>

namespace mordane
{

bool UiLayer::Ensure(PixelSize size, bool& remade)
{
    remade = false;
    if (framebuffer_ != 0 && size.width == size_.width && size.height == size_.height)
    {
        return true;
    }
    Release();
    remade = true;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Read texel for pixel, never filtered.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A remake ends with the window's framebuffer bound, so the caller has to call Bind before
    // drawing into the layer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok)
    {
        Release();
        return false;
    }
    size_ = size;
    return true;
}

void UiLayer::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void UiLayer::Release()
{
    // Each id is tested by itself, so a second call does nothing.
    if (framebuffer_ != 0)
    {
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    if (texture_ != 0)
    {
        glDeleteTextures(1, &texture_);
        texture_ = 0;
    }
    size_ = {};
}

} // namespace mordane

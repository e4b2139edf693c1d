/*
 * Puts RGBA pictures into GL textures and owns the texture's id, deleting it on Release, on
 * destruction and when a move assignment overwrites it. Upload sets the size, wrapping, filters
 * and whether there is a mip chain; Update and UpdateCoverage write into the same storage while
 * the size stays the same, and make it anew otherwise. An id of zero means there is no texture
 * yet. The uploads and Bind need a current GL context and leave the texture bound.
 */
#include "app/render/texture.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <utility>
#include <vector>

namespace mordane
{

namespace
{
// The mip chain is made here rather than by glGenerateMipmap: the software rasteriser would
// compile a shader for every picture's chain, a fifth of a second of start-up.
void UploadSmallerLevels(const RgbaImage& image)
{
    // Two buffers take turns: level 1 goes to levels[1], level 2 to levels[0], level 3 to
    // levels[1] again, so a picture is never halved into itself.
    RgbaImage levels[2];
    const RgbaImage* larger = &image;
    for (int level = 1; larger->width > 1 || larger->height > 1; ++level)
    {
        RgbaImage& smaller = levels[level % 2];
        HalveImage(*larger, smaller);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, smaller.width, smaller.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, smaller.rgba.data());
        larger = &smaller;
    }
}
} // namespace

Texture::~Texture()
{
    Release();
}

// The source is left with id zero, so its destructor deletes nothing.
Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_), mipmaps_(other.mipmaps_)
{
}

Texture& Texture::operator=(Texture&& other) noexcept
{
    if (this != &other)
    {
        // Without this the texture held so far would leak once id_ is overwritten.
        Release();
        id_ = std::exchange(other.id_, 0);
        width_ = other.width_;
        height_ = other.height_;
        mipmaps_ = other.mipmaps_;
    }
    return *this;
}

void Texture::Release()
{
    if (id_ != 0)
    {
        glDeleteTextures(1, &id_);
        id_ = 0;
    }
}

void Texture::Upload(const RgbaImage& image, const TextureOptions& options)
{
    if (id_ == 0)
    {
        glGenTextures(1, &id_);
    }
    width_ = image.width;
    height_ = image.height;
    mipmaps_ = options.mipmaps;
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows of four-byte texels are a multiple of four at any width, so this alignment fits them
    // all.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    if (options.mipmaps)
    {
        UploadSmallerLevels(image);
    }
    const GLint wrap = options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint mag = options.linear ? GL_LINEAR : GL_NEAREST;
    // Only shrinking can use mip levels. Without a chain the filter must be a plain one, or GL
    // counts the texture as incomplete.
    GLint min = mag;
    if (options.mipmaps)
    {
        min = options.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
}

void Texture::Update(const RgbaImage& image)
{
    if (id_ == 0 || image.width != width_ || image.height != height_)
    {
        Upload(image, {TextureWrap::Clamp, false, true});
        return;
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    if (mipmaps_)
    {
        // The smaller levels are copies of their own and would go on showing the old picture.
        UploadSmallerLevels(image);
    }
}

void Texture::UpdateCoverage(const RgbaImage& image)
{
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < coverage.size(); ++i)
    {
        coverage[i] = image.rgba[i * 4 + 3];
    }
    // Worked out before an id is made below, which would hide that the texture is new.
    const bool fresh = id_ == 0 || image.width != width_ || image.height != height_;
    if (id_ == 0)
    {
        glGenTextures(1, &id_);
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are one byte a texel: at width 5 an alignment of 4 would make GL step 8 bytes a row
    // instead of 5.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh)
    {
        width_ = image.width;
        height_ = image.height;
        mipmaps_ = false;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    else
    {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void Texture::Bind(int unit) const
{
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

} // namespace mordane

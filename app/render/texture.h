#pragma once
// A 2D RGBA8 texture in GPU memory.
#include <cstdint>

#include "app/render/image.h"

namespace mordane
{

// Pictures made on demand (glyph atlases, painted sprites) leave the GPU after this many frames
// unseen: ten seconds at 60 fps, long enough that a screen shown again soon finds them there.
inline constexpr std::uint64_t kIdleFramesBeforeRelease = 600;

enum class TextureWrap
{
    Repeat, // material textures that tile over big walls
    Clamp,  // sprites, glyph atlases, render targets
};

struct TextureOptions
{
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false;
    bool linear = true; // false: nearest, for pixel-exact sprites
};

class Texture
{
  public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;

    void Upload(const RgbaImage& image, const TextureOptions& options);
    // Replaces the pixels of an already uploaded texture of the same size.
    void Update(const RgbaImage& image);
    // Keeps only the picture's alpha, a quarter of the memory, and samples as white with that
    // alpha: for glyph atlases, white everywhere with the coverage in alpha. Linear, clamped,
    // no mip chain; a new size makes the texture anew.
    void UpdateCoverage(const RgbaImage& image);
    void Release();
    void Bind(int unit) const;
    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool valid() const { return id_ != 0; }

  private:
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool mipmaps_ = false;
};

} // namespace mordane

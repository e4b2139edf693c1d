/*
 * Copies GL's framebuffer into memory, turns it upright and writes images as PNG. The stb
 * implementation is compiled here, so no other source file may define its macro too.
 */
#include "app/render/screenshot.h"

#include <cstring>
#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace mordane
{

void ReadFramebuffer(int width, int height, RgbaImage& out)
{
    out.Resize(width, height);
    // Rows of four-byte pixels are multiples of 4 at any width, so GL adds no padding and the rows
    // stay tightly packed.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL's first row is the bottom one.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in: of 5 rows, 0 trades with 4 and 1 with 3, while row 2 stays.
    for (int y = 0; y < height / 2; ++y)
    {
        std::uint8_t* a = out.At(0, y);
        std::uint8_t* b = out.At(0, height - 1 - y);
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
}

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error)
{
    if (image.empty())
    {
        error = "Cannot write " + path + ": the picture is empty";
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0)
    {
        error = "Cannot write " + path;
        return false;
    }
    return true;
}

} // namespace mordane

/*
 * Stores the surface size and the requested resolution separately, so a request leaves what
 * width() and height() report unchanged.
 */
#include "engine/input/screen.h"

#include <algorithm>

namespace mordane
{

void Screen::SetSize(int width, int height)
{
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

} // namespace mordane

namespace mordane
{

void Screen::SetResolution(int width, int height, bool fullscreen)
{
    requestedWidth_ = width;
    requestedHeight_ = height;
    requestedFullScreen_ = fullscreen;
}

} // namespace mordane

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

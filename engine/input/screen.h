#pragma once
// The size of the drawing surface in pixels. The pointer and the UI live in these pixels. The
// desktop sets it when the window opens or is resized; headless runs keep 1280x720.
namespace mordane
{

class Screen
{
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width() { return width_; }
    static int height() { return height_; }
    // Sizes below one pixel are taken as one.
    static void SetSize(int width, int height);

  private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

} // namespace mordane

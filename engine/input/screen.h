#pragma once
// The screen as the game sees it: the size of the drawing surface in pixels (the pointer and the
// UI live in these pixels), whether it is fullscreen, and a resolution the game may ask for. The
// desktop sets the size when the window opens or is resized; headless runs keep 1280x720. A
// request is remembered for the desktop to note; the window keeps the player's own choice.
namespace mordane
{

class Screen
{
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width() { return width_; }
    static int height() { return height_; }
    static bool fullScreen() { return fullScreen_; }
    // Sizes below one pixel are taken as one.
    static void SetSize(int width, int height);
    static void SetFullScreen(bool full) { fullScreen_ = full; }

    // What the game asked for last (0 x 0 when it never asked).
    static void SetResolution(int width, int height, bool fullscreen);
    static int requestedWidth() { return requestedWidth_; }
    static int requestedHeight() { return requestedHeight_; }
    static bool requestedFullScreen() { return requestedFullScreen_; }

  private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline bool fullScreen_ = false;
    static inline int requestedWidth_ = 0;
    static inline int requestedHeight_ = 0;
    static inline bool requestedFullScreen_ = false;
};

} // namespace mordane

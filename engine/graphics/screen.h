#pragma once
// The screen as the game sees it: its size, and a resolution the game may ask for. The desktop
// window keeps the player's own choice of size and mode; a request is remembered and logged.
namespace mordane
{

struct Screen
{
    static inline int width = 1280;
    static inline int height = 720;
    static inline bool fullScreen = false;
    static inline int requestedWidth = 0;
    static inline int requestedHeight = 0;
    static inline bool requestedFullScreen = false;

    static void SetResolution(int w, int h, bool full)
    {
        requestedWidth = w;
        requestedHeight = h;
        requestedFullScreen = full;
    }
};

} // namespace mordane

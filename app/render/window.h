#pragma once
// The desktop window and its OpenGL context: one of each, made together, gone together.
#include <memory>
#include <string>

#include "app/render/gl_context.h"

struct SDL_Window;

namespace mordane
{

struct WindowDesc
{
    std::string title = "Mordane";
    int width = 1280; // window size in screen units (points on a high-DPI screen)
    int height = 720;
    bool fullscreen = false; // desktop fullscreen: the desktop's own mode, no mode switch
    bool hidden = false;     // tests and screenshots without a visible window
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    GlApi api = GlApi::Desktop;
};

class Window
{
  public:
    // Opens SDL video, the window and a current GL context. Null with `error` set to one line
    // (naming the GL version found when it is too old) when any of them cannot be had.
    static std::unique_ptr<Window> Create(const WindowDesc& desc, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pixels of the GL drawable: what the viewport and the UI use. On a high-DPI screen it is
    // larger than the window size.
    PixelSize drawableSize() const;
    PixelSize windowSize() const;
    void SwapBuffers();
    // Vsync after the context exists; false when the driver refuses (the setting is kept).
    bool SetVsync(bool on);
    bool vsync() const { return vsync_; }
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void SetTitle(const std::string& title);

    GlApi api() const { return api_; }
    const GlVersion& glVersion() const { return glVersion_; }
    const std::string& glVersionText() const { return glVersionText_; }
    const std::string& glRenderer() const { return glRenderer_; }
    SDL_Window* sdl() const { return window_; }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlApi api_ = GlApi::Desktop;
    GlVersion glVersion_;
    std::string glVersionText_;
    std::string glRenderer_;
    bool vsync_ = true;
    bool fullscreen_ = false;
};

} // namespace mordane

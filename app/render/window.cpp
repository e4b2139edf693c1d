#include "app/render/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "app/render/icon_art.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <sched.h>
#include <string>
#include <string_view>

namespace mordane
{

namespace
{
// The GL driver's libraries stay loaded until the process ends. SDL unloads them when the window
// closes, and the leak checker of the sanitizer builds, which reports at exit, could then no longer
// tell the driver's own allocations (its worker threads, its shader compiler) from ours.
void KeepGlDriverLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*)
        {
            const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            for (std::string_view part : {"_dri.so", "libGLX_mesa", "libEGL_mesa", "libgallium", "libLLVM"})
            {
                if (name.find(part) != std::string_view::npos)
                {
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            return 0;
        },
        nullptr);
}

std::string GlString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}

void RequestContext(GlApi api)
{
    SDL_GL_ResetAttributes();
    if (api == GlApi::Es)
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    else
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No depth: the scene has its own target, and a window without one lets the software
    // rasteriser fill the scene's stretch by its fast way.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// The task bar's and the window list's picture; the desktop entry's comes from the icon theme.
void SetGameIcon(SDL_Window* window)
{
    constexpr int kWindowIconPixels = 64;
    RgbaImage icon;
    PaintGameIcon(icon, kWindowIconPixels);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr)
    {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

// What the driver gives when asked for nothing in particular: only to name it in the error.
std::string ProbeDefaultContext(SDL_Window* window, std::string& renderer)
{
    SDL_GL_ResetAttributes();
    SDL_GLContext probe = SDL_GL_CreateContext(window);
    if (probe == nullptr)
    {
        renderer = SDL_GetError();
        return {};
    }
    std::string version = GlString(GL_VERSION);
    renderer = GlString(GL_RENDERER);
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(probe);
    return version;
}
// Mesa's software rasteriser starts one thread per online CPU, even when this process may use
// only a few of them (taskset, containers); too many threads fight over those cores and too few
// leave them idle while the game thread works. Twice the usable cores measured best (mission 20
// on 2 of 15 cores: 43 fps with 15 threads, 50 with 2, 56 with 4). Read when the driver starts,
// so this must run before the first context; a value the player set is kept.
void SuggestSoftwareRasterThreads()
{
    if (std::getenv("LP_NUM_THREADS") != nullptr)
    {
        return;
    }
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (sched_getaffinity(0, sizeof(usable), &usable) != 0)
    {
        return;
    }
    constexpr int kDriverMaximum = 16;
    const int threads = std::clamp(2 * CPU_COUNT(&usable), 1, kDriverMaximum);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}
} // namespace

std::unique_ptr<Window> Window::Create(const WindowDesc& desc, std::string& error)
{
    SuggestSoftwareRasterThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("Cannot open the video system: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> self(new Window());
    self->api_ = desc.api;
    RequestContext(desc.api);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (desc.hidden)
    {
        flags |= SDL_WINDOW_HIDDEN;
    }
    if (desc.resizable)
    {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (desc.highDpi)
    {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    if (desc.fullscreen)
    {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    self->fullscreen_ = desc.fullscreen;
    self->window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     desc.width, desc.height, flags);
    if (self->window_ == nullptr)
    {
        error = std::string("Cannot open a ") + std::to_string(desc.width) + "x" +
                std::to_string(desc.height) + " window: " + SDL_GetError();
        return nullptr;
    }
    SetGameIcon(self->window_);

    self->context_ = SDL_GL_CreateContext(self->window_);
    if (self->context_ == nullptr)
    {
        const std::string why = SDL_GetError();
        std::string renderer;
        const std::string found = ProbeDefaultContext(self->window_, renderer);
        error = MissingContextMessage(desc.api, found, found.empty() ? why : renderer);
        return nullptr;
    }
    KeepGlDriverLoaded();
    self->glVersionText_ = GlString(GL_VERSION);
    self->glRenderer_ = GlString(GL_RENDERER);
    if (!ParseGlVersion(self->glVersionText_, self->glVersion_) ||
        !MeetsRequirement(desc.api, self->glVersion_))
    {
        error = MissingContextMessage(desc.api, self->glVersionText_, self->glRenderer_);
        return nullptr;
    }
    self->SetVsync(desc.vsync);
    Log::Info("OpenGL " + self->glVersionText_ + " on " + self->glRenderer_);
    return self;
}

Window::~Window()
{
    if (context_ != nullptr)
    {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_ != nullptr)
    {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize Window::drawableSize() const
{
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

PixelSize Window::windowSize() const
{
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

void Window::SwapBuffers()
{
    SDL_GL_SwapWindow(window_);
}

bool Window::SetVsync(bool on)
{
    vsync_ = on;
    if (!on)
    {
        return SDL_GL_SetSwapInterval(0) == 0;
    }
    // Adaptive vsync first (tears instead of halving the rate when a frame is late).
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::SetFullscreen(bool on)
{
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    {
        fullscreen_ = on;
    }
    else
    {
        Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    }
}

void Window::SetTitle(const std::string& title)
{
    SDL_SetWindowTitle(window_, title.c_str());
}

} // namespace mordane

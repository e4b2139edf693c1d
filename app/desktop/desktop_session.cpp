#include "app/desktop/desktop_session.h"

#include "app/application.h"
#include "app/bot_trial.h"
#include "app/demo.h"
#include "app/desktop/file_stamp.h"
#include "app/desktop/level_plan_art.h"
#include "app/desktop/screen_requests.h"
#include "app/render/compiler_pages.h"
#include "content/game_content.h"
#include "game/menus/missions_panel_script.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/render_settings.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/ui/event_system.h"
#include "kits/ads/ad_settings.h"
#include "kits/platform/link_opener.h"

#include <SDL2/SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <SDL2/SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace mordane
{
namespace
{
// Taken when the program is loaded: start-up is measured from here to the first drawn frame.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

// How long the window sleeps between looks at its events while minimised or in the background.
constexpr int kIdleWaitMilliseconds = 100;
// A resized window is saved once it has held its size this long.
constexpr double kSaveDelaySeconds = 1.0;
// A new scene's shaders are made over its first frames; this long after a load the software
// rasteriser's compiler code is let go until a shader is next made.
constexpr double kShadersMadeSeconds = 3.0;
constexpr const char* kWindowTitle = "Mordane";
// Drawing in software (no GPU) starts at Low, which keeps 60 frames a second on two cores in the
// heaviest firefight (Very Low gains nothing there: the stretch and the HUD cost the same). The
// player's own choice, once saved, wins.
constexpr int kSoftwareQuality = 1;

bool SoftwareRenderer(const std::string& name)
{
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"})
    {
        if (name.find(soft) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// F12's pictures go beside the profile's folder, in "screenshots".
std::string NewScreenshotPath()
{
    const std::filesystem::path folder =
        std::filesystem::path(DefaultProfilePath()).parent_path() / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return (folder / ("mordane-" + FileTimestamp() + ".png")).string();
}
} // namespace

DesktopSession::~DesktopSession()
{
    if (PlayerSettings::Installed() == this)
    {
        PlayerSettings::Install(nullptr);
    }
    engine_.SetRenderHook(nullptr);
    Log::SetListener(nullptr);
    app_.screenshot = nullptr;
    if (printBefore_)
    {
        console_.print = printBefore_;
    }
    SaveIfDue(true);
    feed_.CloseGamepads();
    if (capture_.captured())
    {
        capture_.Apply(nullptr, false);
    }
    // The renderer's GL objects go while the window's context is still there.
    walker_.reset();
    renderer_.reset();
    window_.reset();
    if (gamepads_)
    {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool DesktopSession::OpenScript(int& exitCode)
{
    const Options& o = app_.options;
    std::unique_ptr<ScriptSource> source;
    StdinScript* stdinSource = nullptr;
    if (!o.exec.empty())
    {
        source = ExecScript(o.exec);
    }
    else if (o.script == "-")
    {
        auto in = std::make_unique<StdinScript>();
        stdinSource = in.get();
        source = std::move(in);
    }
    else if (!o.script.empty())
    {
        auto file = std::make_unique<std::ifstream>(o.script);
        if (!*file)
        {
            std::cerr << "mordane: cannot read script " << o.script << std::endl;
            exitCode = 2;
            return false;
        }
        source = StreamScript(std::move(file), nullptr, o.script);
    }
    if (source)
    {
        script_ = std::make_unique<ScriptDriver>(console_, std::move(source), stdinSource);
    }
    return true;
}

bool DesktopSession::OpenWindow()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        std::cerr << "mordane: cannot open the video system: " << SDL_GetError() << std::endl;
        return false;
    }
    // The command line's size is for this run; otherwise the player's saved one, if it still fits.
    const Options& o = app_.options;
    const bool sizeGiven = o.windowGiven;
    WindowDesc desc;
    desc.title = kWindowTitle;
    desc.width = sizeGiven ? o.windowWidth : settings_.windowWidth;
    desc.height = sizeGiven ? o.windowHeight : settings_.windowHeight;
    desc.fullscreen = o.fullscreen || settings_.fullscreen;
    desc.vsync = settings_.vsync;
    // Without a display SDL falls back to drawing nowhere; that is only wanted when asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool realDesktop = driver == nullptr || std::string_view(driver) != "offscreen";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!realDesktop && (asked == nullptr || *asked == '\0'))
    {
        const char* display = std::getenv("DISPLAY");
        std::cerr << "mordane: no display could be opened (DISPLAY=" << (display != nullptr ? display : "")
                  << "); run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without one"
                  << std::endl;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // (The offscreen driver's "desktop" is a made-up 1024x768: nothing to fit.)
    SDL_DisplayMode desktop{};
    if (!sizeGiven && realDesktop && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 &&
        desktop.h > 0 && (desc.width > desktop.w || desc.height > desktop.h))
    {
        Log::Info("The saved window size " + std::to_string(desc.width) + "x" + std::to_string(desc.height) +
                  " does not fit the desktop; using " + std::to_string(desktop.w) + "x" +
                  std::to_string(desktop.h));
        desc.width = desktop.w;
        desc.height = desktop.h;
    }
    std::string error;
    window_ = Window::Create(desc, error);
    SDL_QuitSubSystem(SDL_INIT_VIDEO); // the window holds its own reference
    if (!window_)
    {
        std::cerr << "mordane: " << error << std::endl;
        return false;
    }
    renderer_ = std::make_unique<Renderer>();
    RendererOptions options;
    options.api = window_->api();
    options.quality = settings_.quality;
    if (!renderer_->Init(options, error))
    {
        std::cerr << "mordane: the renderer cannot start: " << error << std::endl;
        return false;
    }
    walker_ = std::make_unique<SceneWalker>(&renderer_->sprites());
    RegisterLevelPlans();
    SyncSizes();
    return true;
}

void DesktopSession::RegisterLevelPlans()
{
    // Painted when the mission panel first shows one, and let go a while after it closes.
    const std::vector<LevelLayout>& missions = LoadedGameData().missions;
    for (std::size_t i = 0; i < missions.size(); ++i)
    {
        renderer_->sprites().RegisterPainted(
            MissionsPanelScript::LevelPlanSprite(static_cast<int>(i) + 1), kLevelPlanWidth, kLevelPlanHeight,
            [i](RgbaImage& out) { PaintLevelPlan(LoadedGameData().missions[i], out); }, true);
    }
}

void DesktopSession::SyncSizes()
{
    drawable_ = window_->drawableSize();
    windowSize_ = window_->windowSize();
    pointScale_ = windowSize_.width > 0
                      ? static_cast<float>(drawable_.width) / static_cast<float>(windowSize_.width)
                      : 1.0f;
    Screen::SetSize(drawable_.width, drawable_.height);
    MirrorScreen(drawable_.width, drawable_.height, window_->fullscreen());
    feed_.SetSizes(windowSize_, drawable_);
}

void DesktopSession::SetIdle(bool idle)
{
    if (idle == idle_)
    {
        return;
    }
    idle_ = idle;
    // The game holds still in the background, and so does its sound.
    if (!Audio::IsSilent())
    {
        Mix_MasterVolume(idle ? 0 : static_cast<int>(std::lround(settings_.volume * MIX_MAX_VOLUME)));
    }
    if (!idle)
    {
        clock_.Restart();
    }
}

void DesktopSession::ApplyFullscreen()
{
    window_->SetFullscreen(settings_.fullscreen);
    settings_.fullscreen = window_->fullscreen();
    // Without a window manager to put it back, the window would keep the screen's size.
    if (!settings_.fullscreen)
    {
        SDL_SetWindowSize(window_->sdl(), settings_.windowWidth, settings_.windowHeight);
    }
    SyncSizes();
}

void DesktopSession::ApplyVolume()
{
    if (!Audio::IsSilent() && !idle_)
    {
        Mix_MasterVolume(static_cast<int>(std::lround(settings_.volume * MIX_MAX_VOLUME)));
    }
}

void DesktopSession::HandleWindowEvent(const SDL_WindowEvent& e)
{
    switch (e.event)
    {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        SyncSizes();
        if (!window_->fullscreen() &&
            (windowSize_.width != settings_.windowWidth || windowSize_.height != settings_.windowHeight))
        {
            settings_.windowWidth = windowSize_.width;
            settings_.windowHeight = windowSize_.height;
            SettingsChanged(false);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        // Nothing stays held while the player is elsewhere.
        Input::ClearAll();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        minimised_ = false;
        break;
    default:
        break;
    }
}

bool DesktopSession::HandleHotKey(const SDL_KeyboardEvent& e)
{
    if (e.type != SDL_KEYDOWN || e.repeat != 0)
    {
        return false;
    }
    const SDL_Scancode key = e.keysym.scancode;
    if (key == SDL_SCANCODE_GRAVE && !consoleWindow_.open())
    {
        consoleWindow_.SetOpen(true);
        // The game's held keys let go: the console has the keyboard now.
        Input::ClearAll();
        return true;
    }
    if (key == SDL_SCANCODE_F12)
    {
        const std::string path = NewScreenshotPath();
        const std::string error = Screenshot(path);
        if (error.empty())
        {
            Log::Info("Screenshot saved to " + path);
        }
        else
        {
            Log::Error(error);
        }
        return true;
    }
    const bool altEnter = key == SDL_SCANCODE_RETURN && (e.keysym.mod & KMOD_ALT) != 0;
    if (key == SDL_SCANCODE_F11 || altEnter)
    {
        settings_.fullscreen = !window_->fullscreen();
        ApplyFullscreen();
        SettingsChanged(true);
        return true;
    }
    return false;
}

bool DesktopSession::HandleRecapture(const SDL_Event& e)
{
    if (e.type == SDL_MOUSEBUTTONUP && swallowedButton_ == e.button.button + 1)
    {
        swallowedButton_ = 0;
        return true;
    }
    if (e.type != SDL_MOUSEBUTTONDOWN || !freedByPlayer_ || clickablePanel_ || consoleWindow_.open() ||
        !PlayerInPlay())
    {
        return false;
    }
    // A click into the world (not on the HUD) takes the mouse back; the click itself fires nothing.
    const Vector2 p = WindowToDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                       windowSize_, drawable_);
    if (EventSystem::Get().Raycast({p.x, static_cast<float>(drawable_.height) - p.y}) != nullptr)
    {
        return false;
    }
    freedByPlayer_ = false;
    swallowedButton_ = e.button.button + 1;
    return true;
}

void DesktopSession::HandleEvent(const SDL_Event& e)
{
    switch (e.type)
    {
    case SDL_QUIT:
        quit_ = true;
        return;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (HandleHotKey(e.key))
        {
            return;
        }
        if (consoleWindow_.HandleEvent(e))
        {
            return;
        }
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE &&
            capture_.captured())
        {
            // Escape stays the game's back key; in play it also hands the pointer back.
            freedByPlayer_ = true;
        }
        feed_.Feed(e, true);
        return;
    case SDL_TEXTINPUT:
        consoleWindow_.HandleEvent(e);
        return;
    default:
        break;
    }
    if (HandleRecapture(e))
    {
        return;
    }
    feed_.Feed(e, !consoleWindow_.open());
}

void DesktopSession::UpdateCapture()
{
    const bool panel = ClickablePanelShown(uiScratch_);
    if (panel != clickablePanel_)
    {
        // A panel coming or going starts afresh: play resumes with the mouse taken.
        freedByPlayer_ = false;
        clickablePanel_ = panel;
    }
    CaptureInputs in;
    in.focused = focused_;
    in.consoleOpen = consoleWindow_.open();
    in.playerInPlay = PlayerInPlay();
    in.clickablePanel = clickablePanel_;
    in.freedByPlayer = freedByPlayer_;
    const bool want = WantsMouseCaptured(in);
    capture_.Apply(window_->sdl(), want);
    feed_.SetCaptured(want);
}

void DesktopSession::ApplyToScene()
{
    if (look_.Apply(settings_))
    {
        SettingsChanged(true);
    }
    // The settings panel sets the quality through the engine; follow it and keep it.
    if (RenderSettings::qualityLevel != renderer_->quality())
    {
        renderer_->SetQuality(RenderSettings::qualityLevel);
        RenderSettings::qualityLevel = renderer_->quality();
        if (settings_.quality != renderer_->quality())
        {
            settings_.quality = renderer_->quality();
            SettingsChanged(true);
        }
    }
}

void DesktopSession::Describe(bool withConsole)
{
    walker_->Walk(frame_);
    if (withConsole)
    {
        consoleWindow_.Draw(frame_, drawable_.width, drawable_.height, pointScale_, seconds_);
    }
}

void DesktopSession::Draw()
{
    if (demo_)
    {
        // The demo drives the frames itself; the window answers its events and may be closed.
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0)
        {
            if (e.type == SDL_QUIT)
            {
                windowClosed_ = true;
                SDL_HideWindow(window_->sdl());
            }
            else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            {
                SyncSizes();
            }
        }
        if (windowClosed_)
        {
            return;
        }
    }
    Describe(true);
    renderer_->Render(frame_, drawable_);
    if (renderer_->profilePasses())
    {
        AddPassTimes(renderer_->stats());
        // The swap hands the finished picture to the window system; on a software driver that is
        // a copy of the whole window, worth its own figure.
        const auto swapStart = std::chrono::steady_clock::now();
        window_->SwapBuffers();
        swapMilliseconds_ +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - swapStart).count();
    }
    else
    {
        window_->SwapBuffers();
    }
    if (!drewFirstFrame_)
    {
        drewFirstFrame_ = true;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart)
                .count();
        Log::Info("First frame drawn " + std::to_string(static_cast<int>(std::lround(ms))) +
                  " ms after start");
    }
}

std::string DesktopSession::Screenshot(const std::string& path)
{
    // The scene as it stands now, drawn afresh and read back before any swap; the console's own
    // panel is not part of the picture.
    Describe(false);
    renderer_->Render(frame_, drawable_);
    std::string error;
    if (!renderer_->SaveScreenshot(path, error))
    {
        return error;
    }
    return {};
}

void DesktopSession::SettingsChanged(bool saveNow)
{
    settingsDirty_ = true;
    settingsChangedAt_ = seconds_;
    if (saveNow)
    {
        SaveIfDue(true);
    }
}

void DesktopSession::SaveIfDue(bool force)
{
    if (!settingsDirty_ || !settingsWritable_ ||
        (!force && seconds_ - settingsChangedAt_ < kSaveDelaySeconds))
    {
        return;
    }
    settingsDirty_ = false;
    std::string error;
    if (!SaveSettings(settingsPath_, settings_, error))
    {
        Log::Warning("The settings were not saved: " + error);
    }
}

void DesktopSession::Hook()
{
    engine_.SetRenderHook([this] { Draw(); });
    app_.screenshot = [this](const std::string& path) { return Screenshot(path); };
    printBefore_ = console_.print;
    console_.print = [this](const std::string& line)
    {
        if (printBefore_)
        {
            printBefore_(line);
        }
        consoleWindow_.AddLine(line);
    };
    Log::SetListener(
        [this](LogLevel level, std::string_view text)
        {
            const char* prefix = level == LogLevel::Error  ? "[error] "
                                 : level == LogLevel::Warn ? "[warn] "
                                                           : "";
            consoleWindow_.AddLine(prefix + std::string(text));
        });
}

int DesktopSession::Run()
{
    const bool settingsFound = LoadPlayerSettings();
    int exitCode = 0;
    if (!OpenScript(exitCode))
    {
        return exitCode;
    }
    if (!OpenWindow())
    {
        return kExitStartupProblem;
    }
    ApplyStartSettings(settingsFound);
    PlayerSettings::Install(this);
    OpenGamepads();
    RegisterCommands();
    Hook();
    consoleWindow_.AddLine("Console: type `help` for the commands; backquote closes it.");

    // Links open in the player's browser; a scripted window is a test run, which only records them.
    LinkOpener::SetLaunching(!script_ && !app_.options.demo);
    AudioClips::FinishPreload();
    SceneManager::BuildNow(0);
    if (app_.options.demo || !app_.options.bot.empty())
    {
        demo_ = true;
        return app_.options.demo ? RunDemo(engine_, app_) : RunBotTrial(engine_, app_);
    }
    exitCode = Loop();
    if (Application::quitRequested())
    {
        Log::Info("The game quit");
    }
    return exitCode;
}

bool DesktopSession::LoadPlayerSettings()
{
    settingsPath_ = DefaultSettingsPath();
    SettingsLoad loaded = LoadSettings(settingsPath_);
    if (!loaded.problem.empty())
    {
        std::cerr << "mordane: " << loaded.problem << std::endl;
    }
    settings_ = std::move(loaded.settings);
    settingsWritable_ = loaded.writable;
    return loaded.found;
}

void DesktopSession::ApplyStartSettings(bool settingsFound)
{
    if (!settingsFound && SoftwareRenderer(window_->glRenderer()))
    {
        settings_.quality = kSoftwareQuality;
        renderer_->SetQuality(kSoftwareQuality);
        Log::Info(
            "Drawing without a graphics card: starting at the lowest quality (`set quality N` to change)");
    }
    RenderSettings::qualityLevel = renderer_->quality();
    Input::bindings() = settings_.bindings;
    ApplyVolume();
    // A player who turned ads off gets none, whatever the command line asked of the networks.
    if (!settings_.ads)
    {
        AdSettings::Current().adsOff = true;
    }
    // The text input SDL starts with is the console's alone.
    SDL_StopTextInput();
}

void DesktopSession::OpenGamepads()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        Log::Info(std::string("No gamepad support here: ") + SDL_GetError());
        return;
    }
    gamepads_ = true;
    const std::string mappings = ConfigFolder() + "/gamecontrollerdb.txt";
    std::error_code ec;
    if (std::filesystem::exists(mappings, ec) && SDL_GameControllerAddMappingsFromFile(mappings.c_str()) < 0)
    {
        Log::Warning("Cannot read the gamepad mappings in " + mappings + ": " + SDL_GetError());
    }
}

int DesktopSession::Loop()
{
    clock_.Restart();
    double lastFrameSeconds = 0.0;
    // The game's own quit (its quit button) ends the loop as a normal exit.
    while (!quit_ && !Application::quitRequested())
    {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0)
        {
            HandleEvent(e);
        }
        if (quit_ || consoleWindow_.quitRequested())
        {
            break;
        }
        // A script is a run of its own: it plays on in the background.
        const bool scripted = script_ && script_->running();
        SetIdle((minimised_ || !focused_) && !scripted);
        if (idle_)
        {
            UpdateCapture();
            SDL_WaitEventTimeout(nullptr, kIdleWaitMilliseconds);
            continue;
        }
        if (script_)
        {
            if (const std::optional<int> code = script_->Step(lastFrameSeconds))
            {
                return *code;
            }
            if (consoleWindow_.quitRequested())
            {
                break;
            }
        }
        lastFrameSeconds = PlayFrame();
    }
    return 0;
}

double DesktopSession::PlayFrame()
{
    UpdateCapture();
    ApplyToScene();
    NoteResolutionRequest();
    const double frameSeconds = clock_.Tick();
    seconds_ += frameSeconds;
    engine_.Frame(FrameClock::GameStep(frameSeconds));
    TrimAfterLoad();
    app_.stats.Record(frameSeconds);
    SaveIfDue(false);
    return frameSeconds;
}

void DesktopSession::TrimAfterLoad()
{
    if (dropCompilerAt_ >= 0.0 && seconds_ >= dropCompilerAt_)
    {
        dropCompilerAt_ = -1.0;
        DropShaderCompilerCode();
    }
    if (SceneManager::LoadCount() == trimmedAfterLoad_)
    {
        return;
    }
    dropCompilerAt_ = seconds_ + kShadersMadeSeconds;
    // Building a level leaves megabytes of parsed layout and scratch freed but still held by the
    // allocator; hand them back while the new scene starts.
    trimmedAfterLoad_ = SceneManager::LoadCount();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
} // namespace mordane

#pragma once
// One run of the game in its window, as RunDesktop plays it: the window and renderer, the loop,
// the devices, the console window, scripts, screenshots and the player's settings. How a changed
// setting reaches the window, and the window's own console command (render), are in
// desktop_commands.cpp.
#include "app/app_context.h"
#include "app/console.h"
#include "app/desktop/console_window.h"
#include "app/desktop/desktop_settings.h"
#include "app/desktop/frame_clock.h"
#include "app/desktop/input_feed.h"
#include "app/desktop/mouse_capture.h"
#include "app/desktop/scene_walker.h"
#include "app/desktop/script_driver.h"
#include "app/look_applier.h"
#include "app/render/renderer.h"
#include "app/render/window.h"
#include "engine/core/handle.h"
#include "engine/prefs/player_settings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mordane
{

class Engine;

// It keeps the player's settings while it runs: the settings panel and the console change them
// through it, and it applies them to the window and saves them.
class DesktopSession final : public SettingsKeeper
{
  public:
    DesktopSession(Engine& engine, Console& console, AppContext& app)
        : engine_(engine), console_(console), app_(app), consoleWindow_(console)
    {
    }
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    int Run();

    std::optional<std::string> Get(const std::string& name) const override;
    std::string Set(const std::string& name, const std::string& value) override;
    std::vector<WindowSize> WindowSizes() const override;
    std::vector<std::string> Listing() const override;

  private:
    // Run's steps, in order. LoadPlayerSettings says whether a settings file was found.
    bool LoadPlayerSettings();
    bool OpenScript(int& exitCode);
    bool OpenWindow();
    // Each mission's plan, drawn from its layout, for the mission panel's picture.
    void RegisterLevelPlans();
    void ApplyStartSettings(bool settingsFound);
    void OpenGamepads();
    // The window's frames until a quit; the script's exit code, or 0.
    int Loop();
    // One frame of play; returns its real seconds.
    double PlayFrame();
    // Hands the memory a scene build freed back to the system, once a load.
    void TrimAfterLoad();
    void Hook();
    void SyncSizes();
    void HandleEvent(const SDL_Event& e);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    bool HandleHotKey(const SDL_KeyboardEvent& e);
    bool HandleRecapture(const SDL_Event& e);
    void UpdateCapture();
    void ApplyToScene();
    void SetIdle(bool idle);
    void Describe(bool withConsole);
    void Draw();
    std::string Screenshot(const std::string& path);
    void ApplyVolume();
    // Puts the window in or out of fullscreen as the settings say, at the saved size when out.
    void ApplyFullscreen();
    void SettingsChanged(bool saveNow);
    void SaveIfDue(bool force);
    void RegisterCommands();
    CommandOutcome RenderCommand(const Args& a);
    void AddPassTimes(const RenderStats& s);
    std::string PassReport() const;
    std::string SetAndApply(const std::string& name, const std::string& value);

    Engine& engine_;
    Console& console_;
    AppContext& app_;
    ConsoleWindow consoleWindow_;
    std::function<void(const std::string&)> printBefore_;

    std::string settingsPath_;
    DesktopSettings settings_;
    bool settingsWritable_ = true;
    bool settingsDirty_ = false;
    double settingsChangedAt_ = 0.0;

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SceneWalker> walker_;
    FrameDesc frame_;
    PixelSize drawable_;
    PixelSize windowSize_;
    float pointScale_ = 1.0f;

    InputFeed feed_;
    MouseCapture capture_;
    std::vector<UiNode> uiScratch_;
    bool focused_ = true;
    bool minimised_ = false;
    bool idle_ = false;
    bool freedByPlayer_ = false;
    bool clickablePanel_ = false;
    int swallowedButton_ = 0; // 1 + the SDL button whose press retook the mouse, until it is let go

    // `render profile`: the passes' times summed since it was switched on.
    RenderStats passTotals_;
    int passFrames_ = 0;
    double swapMilliseconds_ = 0.0; // summed over passFrames_

    std::unique_ptr<ScriptDriver> script_;
    FrameClock clock_;
    double seconds_ = 0.0; // real seconds the window has run
    bool quit_ = false;
    bool drewFirstFrame_ = false;
    int trimmedAfterLoad_ = 0; // the scene load after which memory was last handed back
    double dropCompilerAt_ = -1.0; // seconds_ at which the shader compiler's code goes; -1: not due
    bool gamepads_ = false;
    LookApplier look_;
    bool demo_ = false;         // the bot plays; the window only shows it
    bool windowClosed_ = false; // closed during the demo: it finishes without pictures
};

} // namespace mordane

#pragma once
// The player's own settings: the look, the view, the window and the controls. The frontend keeps
// them in its settings file (apart from the profile) and installs a keeper here; the game's
// settings panel reads and changes them through these calls, by the names the file uses and with
// values written as the file writes them ("2.5", "true", "1280x720", "space,gamepad:a"). A change
// is applied and kept by the keeper at once.
//
// With nothing installed (a test that needs none) every read is empty and every change refused.
#include <optional>
#include <string>
#include <vector>

namespace mordane
{

// The names of the settings the game itself changes; the file has a few more (vsync, ads).
namespace settings_names
{
inline constexpr const char* kSensitivity = "sensitivity";
inline constexpr const char* kInvertY = "invertY";
inline constexpr const char* kFieldOfView = "fieldOfView";
inline constexpr const char* kFullscreen = "fullscreen";
inline constexpr const char* kWindow = "window";
inline constexpr const char* kQuality = "quality";
inline constexpr const char* kVolume = "volume";
} // namespace settings_names

struct WindowSize
{
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

class SettingsKeeper
{
  public:
    virtual ~SettingsKeeper() = default;
    // A setting's value, or an action's inputs; nullopt for a name that is neither.
    virtual std::optional<std::string> Get(const std::string& name) const = 0;
    // Takes, applies and keeps the value: "" when taken, else why not (nothing changes then).
    virtual std::string Set(const std::string& name, const std::string& value) = 0;
    // The window sizes the player may pick, smallest first, each fitting the display.
    virtual std::vector<WindowSize> WindowSizes() const = 0;
    // What the `settings` command prints: where they are kept, then every NAME=VALUE line.
    virtual std::vector<std::string> Listing() const = 0;
};

class PlayerSettings
{
  public:
    // The frontend owns the keeper and installs nullptr before it goes.
    static void Install(SettingsKeeper* keeper);
    static SettingsKeeper* Installed();

    static std::optional<std::string> Get(const std::string& name);
    static std::string Set(const std::string& name, const std::string& value);
    static std::vector<WindowSize> WindowSizes();

    // "1280x720"; ParseWindowSize of it gives the size back (false for anything else).
    static std::string FormatWindowSize(const WindowSize& size);
    static bool ParseWindowSize(const std::string& text, WindowSize& out);
};

} // namespace mordane

#pragma once
// The player's desktop options and controls, kept in a small text file of their own under the
// config folder ($XDG_CONFIG_HOME/mordane/settings.cfg, else ~/.config/mordane/settings.cfg),
// apart from the profile: a new profile keeps the player's controls and a shared settings file
// carries no progress.
//
//   # comments start with '#'
//   sensitivity=2
//   invertY=false
//   fieldOfView=65
//   vsync=true
//   quality=2
//   window=1280x720
//   fullscreen=false
//   volume=1
//
//   [bindings]
//   Fire1=mouse0,gamepad:righttrigger
//
// Every line must be understood. A file that is not is reported with its path and the first bad
// line, moved aside untouched as settings.cfg.bad-YYYYMMDD-HHMMSS, and the defaults are used; the
// next change writes a fresh file. Writes go to a temporary file, are synced, then renamed over
// the old one, so a crash leaves either the old file or the new one.
#include "engine/core/math.h"
#include "engine/input/input_bindings.h"
#include "engine/prefs/player_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace mordane
{

struct DesktopSettings
{
    static constexpr float kMinFieldOfView = 50.0f;
    static constexpr float kMaxFieldOfView = 100.0f;
    static constexpr float kMaxSensitivity = 100.0f;
    static constexpr int kMinWindowWidth = 160;
    static constexpr int kMinWindowHeight = 120;
    static constexpr int kMaxWindowSide = 16384;

    float sensitivity = 2.0f; // degrees of turn per unit of look (below 1 turns slower)
    bool invertY = false;
    float fieldOfView = 65.0f; // vertical degrees, kept within 50..100
    bool vsync = true;
    int quality = 2; // 0..5
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    float volume = 1.0f; // 0..1, the whole game's sound
    bool ads = true;     // false: no ad ever shows (the offers then say none is available)
    InputBindings bindings = InputBindings::Defaults();

    // The file's text; ParseSettings of it gives these settings back.
    std::string Format() const;
};

// Reads `text` over `out` (which should start as the defaults). Returns every problem as
// "ORIGIN:LINE: reason"; an empty list means every line was understood.
std::vector<std::string> ParseSettings(const std::string& text, const std::string& origin,
                                       DesktopSettings& out);

// Sets one option by its file name ("sensitivity", "window", ...) from its text; "" when it was
// understood, else why not (nothing changes then).
std::string SetOption(DesktopSettings& settings, const std::string& name, const std::string& value);

// A setting's value as the file writes it, or an action's inputs ("space,gamepad:a"); nullopt for
// a name that is neither.
std::optional<std::string> GetSetting(const DesktopSettings& settings, const std::string& name);
bool IsOption(const std::string& name);
// Binds `action` to a token list, as a [bindings] line does; "" or "ACTION: why not".
std::string SetBinding(DesktopSettings& settings, const std::string& action, const std::string& tokens);
// SetOption for a setting, SetBinding for an action; "" or why not (nothing changes then).
std::string ChangeSetting(DesktopSettings& settings, const std::string& name, const std::string& value);
// Once `name` is taken, what the engine itself holds of it follows: an action's inputs go to the
// input system, the quality to the render settings.
void ApplyToEngine(const DesktopSettings& settings, const std::string& name);
// The common window sizes no bigger than `width` x `height`, smallest first.
std::vector<WindowSize> WindowSizesThatFit(int width, int height);
// The `settings` command's lines: "# WHERE", then the file's lines without its comments.
std::vector<std::string> SettingsListing(const DesktopSettings& settings, const std::string& where);

// "" when `sources` may be bound to `name`, else why not (escape is the back key; names the
// game does not read are refused so a typo does not pass unseen).
std::string CheckBinding(const std::string& name, const std::vector<InputSource>& sources);

struct SettingsLoad
{
    DesktopSettings settings; // the defaults unless the file was read without a problem
    bool found = false;       // a file was there
    std::string problem;      // "" or one message naming the file, the line and what was wrong
    bool writable = true;     // false: a bad file could not be moved aside, so it is never overwritten
};

// $XDG_CONFIG_HOME/mordane (or ~/.config/mordane): the settings and the gamepad mappings.
std::string ConfigFolder();
std::string DefaultSettingsPath();

// A missing file is the defaults with no problem; a bad one is reported and moved aside.
SettingsLoad LoadSettings(const std::string& path);
// Temp file, fsync, rename (and the folder synced); creates the folder. False with `error` set.
bool SaveSettings(const std::string& path, const DesktopSettings& settings, std::string& error);

} // namespace mordane

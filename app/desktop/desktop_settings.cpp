/*
 * Turns the desktop settings into text and back, checks each value on the way in, and keeps them
 * in a file. The file holds NAME=VALUE options first, then a section of input bindings. File lines
 * and changes made by name pass through the same checks, ApplyOption for options and SetBinding
 * for bindings, and a refused value leaves the old one standing and returns a message. Loading
 * parses into a fresh object and uses it only if every line was understood; otherwise it tries to
 * move the file aside. Saving writes a temporary file and renames it over the old one.
 */
#include "app/desktop/desktop_settings.h"

#include "app/desktop/file_stamp.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unistd.h>

namespace mordane
{
namespace
{
// ParseSettings treats every line after this marker as a binding, with no way back to options, so
// Format must write all options before it.
constexpr const char* kBindingsSection = "[bindings]";
// In the order the file writes them.
constexpr const char* kOptionNames[] = {"sensitivity", "invertY",    "fieldOfView", "vsync", "quality",
                                        "window",      "fullscreen", "volume",      "ads"};
// The sizes the settings panel offers, smallest first (those that fit the display).
constexpr WindowSize kCommonWindowSizes[] = {{960, 540},   {1024, 576},  {1280, 720},  {1280, 800},
                                             {1366, 768},  {1440, 900},  {1600, 900},  {1680, 1050},
                                             {1920, 1080}, {1920, 1200}, {2560, 1440}, {3840, 2160}};

// Carriage returns are stripped along with blanks, so a file with Windows line endings parses the
// same. Newlines are not in the set because getline has already removed them.
std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
    {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Accepts the text only if all of it is one finite number; out is untouched on failure, so callers
// can return at once.
bool ParseFloat(const std::string& text, float& out)
{
    if (text.empty())
    {
        return false;
    }
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an older error would
    // otherwise be mistaken for this one.
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    // "1e99" fails through errno, "65deg" because end stops at the "d", and "inf" or "nan", which
    // strtof accepts, through isfinite. Shutting out NaN here matters to the callers, whose range
    // tests compare false for it.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v))
    {
        return false;
    }
    out = v;
    return true;
}

bool ParseWhole(const std::string& text, int& out)
{
    if (text.empty())
    {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The bound of a million either way keeps the narrowing from long to int exact. "3.5" is
    // refused because end stops at the point.
    if (errno != 0 || end != text.c_str() + text.size() || v < -1000000 || v > 1000000)
    {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Only these two lower-case words count; "1", "yes" and "True" are refused.
bool ParseBool(const std::string& text, bool& out)
{
    if (text == "true")
    {
        out = true;
        return true;
    }
    if (text == "false")
    {
        out = false;
        return true;
    }
    return false;
}

// %g drops trailing zeros, so 65.0f is written as "65" and 0.5f as "0.5". It keeps six significant
// digits, and 32 bytes are ample for that.
std::string Number(float v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

const char* BoolText(bool v)
{
    return v ? "true" : "false";
}

// One option line: "" when understood, else the reason.
std::string ApplyOption(const std::string& key, const std::string& value, DesktopSettings& s)
{
    // Each branch writes only once the whole value is understood.
    if (key == "sensitivity")
    {
        float v = 0.0f;
        if (!ParseFloat(value, v) || v <= 0.0f || v > DesktopSettings::kMaxSensitivity)
        {
            return "sensitivity: expected a number above 0 and at most 100, got \"" + value + "\"";
        }
        s.sensitivity = v;
        return {};
    }
    if (key == "invertY" || key == "vsync" || key == "fullscreen" || key == "ads")
    {
        // Four options share this parse, and the chain of conditionals below picks the member. Its
        // last arm is fullscreen, so a new name added to the test above without an arm of its own
        // would change fullscreen instead.
        bool v = false;
        if (!ParseBool(value, v))
        {
            return key + ": expected true or false, got \"" + value + "\"";
        }
        (key == "invertY" ? s.invertY : key == "vsync" ? s.vsync : key == "ads" ? s.ads : s.fullscreen) = v;
        return {};
    }
    if (key == "fieldOfView")
    {
        float v = 0.0f;
        if (!ParseFloat(value, v))
        {
            return "fieldOfView: expected degrees such as 65, got \"" + value + "\"";
        }
        // A hand-edited 120 means "wide": the widest sane view rather than a broken file.
        s.fieldOfView = Clamp(v, DesktopSettings::kMinFieldOfView, DesktopSettings::kMaxFieldOfView);
        return {};
    }
    if (key == "quality")
    {
        int v = 0;
        // Out-of-range levels are refused, not clamped as the field of view is: "6" gives the
        // message and leaves the old level.
        if (!ParseWhole(value, v) || v < 0 || v > 5)
        {
            return "quality: expected a level from 0 to 5, got \"" + value + "\"";
        }
        s.quality = v;
        return {};
    }
    if (key == "window")
    {
        WindowSize size;
        // Both sides are checked before either is stored, so a size with one bad side cannot leave
        // a mixed width and height.
        if (!PlayerSettings::ParseWindowSize(value, size) || size.width < DesktopSettings::kMinWindowWidth ||
            size.height < DesktopSettings::kMinWindowHeight || size.width > DesktopSettings::kMaxWindowSide ||
            size.height > DesktopSettings::kMaxWindowSide)
        {
            return "window: expected WxH such as 1280x720, got \"" + value + "\"";
        }
        s.windowWidth = size.width;
        s.windowHeight = size.height;
        return {};
    }
    if (key == "volume")
    {
        float v = 0.0f;
        if (!ParseFloat(value, v) || v < 0.0f || v > 1.0f)
        {
            return "volume: expected a number from 0 to 1, got \"" + value + "\"";
        }
        s.volume = v;
        return {};
    }
    return "unknown setting \"" + key + "\"";
}

// Every action the game reads has a default binding.
const InputBindings& GameActions()
{
    // Built once, on first use. The table serves as the list of valid action names, not as the
    // player's current bindings.
    static const InputBindings kDefaults = InputBindings::Defaults();
    return kDefaults;
}

std::string HomeConfig()
{
    // A relative XDG_CONFIG_HOME is passed over, as an unset one is, and HOME is tried next. With
    // neither, the current folder is used.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/')
    {
        return xdg;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    {
        return std::string(home) + "/.config";
    }
    return ".";
}

// Flushes the folder's own entries to disk. Syncing a file does not by itself make its new name in
// the folder durable after a rename.
bool SyncFolder(const std::filesystem::path& folder)
{
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
    {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
} // namespace

std::string DesktopSettings::Format() const
{
    std::string out;
    out += "# Mordane's desktop settings. The game rewrites this file when they change in play;\n";
    out += "# edit it while the game is closed. Bindings: keys by name (a, space, leftshift, f5),\n";
    out += "# mouse0 mouse1 mouse2, wheelup wheeldown, mousex mousey wheel, gamepad:a, gamepad:leftx.\n";
    for (const char* name : kOptionNames)
    {
        // The dereference is unchecked, so each name in kOptionNames needs a branch in GetSetting.
        // It also needs one in ApplyOption, or the next load would call the line an unknown
        // setting and reject the whole file.
        out += std::string(name) + "=" + *GetSetting(*this, name) + "\n";
    }
    out += "\n";
    out += kBindingsSection;
    out += "\n";
    out += bindings.Format();
    return out;
}

bool IsOption(const std::string& name)
{
    return std::find(std::begin(kOptionNames), std::end(kOptionNames), name) != std::end(kOptionNames);
}

// Options are looked up before bindings, and the text returned is what Format writes after the
// equals sign. A name that is neither gives nullopt.
std::optional<std::string> GetSetting(const DesktopSettings& s, const std::string& name)
{
    if (name == "sensitivity")
    {
        return Number(s.sensitivity);
    }
    if (name == "invertY" || name == "vsync" || name == "fullscreen" || name == "ads")
    {
        return BoolText(name == "invertY" ? s.invertY
                        : name == "vsync" ? s.vsync
                        : name == "ads"   ? s.ads
                                          : s.fullscreen);
    }
    if (name == "fieldOfView")
    {
        return Number(s.fieldOfView);
    }
    if (name == "quality")
    {
        return std::to_string(s.quality);
    }
    if (name == "window")
    {
        return PlayerSettings::FormatWindowSize({s.windowWidth, s.windowHeight});
    }
    if (name == "volume")
    {
        return Number(s.volume);
    }
    if (const std::vector<InputSource>* sources = s.bindings.Find(name))
    {
        return InputBindings::FormatList(*sources);
    }
    return std::nullopt;
}

std::string SetBinding(DesktopSettings& settings, const std::string& action, const std::string& tokens)
{
    // Parsed into a scratch table first, so a refused binding leaves the old one in place.
    InputBindings scratch;
    // Token errors are found before the action name is checked, so a line wrong in both ways
    // reports the tokens.
    if (std::string why = scratch.SetFromText(action, tokens); !why.empty())
    {
        return action + ": " + why;
    }
    // Dereferencing Find relies on the successful SetFromText having stored this action in the
    // scratch table. The reference points into scratch, which outlives its use below.
    const std::vector<InputSource>& sources = *scratch.Find(action);
    if (std::string why = CheckBinding(action, sources); !why.empty())
    {
        return action + ": " + why;
    }
    settings.bindings.Set(action, sources);
    return {};
}

// Tries the option names first, then the actions, so an action sharing an option's name could not
// be reached here. Returns an empty string on success.
std::string ChangeSetting(DesktopSettings& settings, const std::string& name, const std::string& value)
{
    if (IsOption(name))
    {
        return ApplyOption(name, value, settings);
    }
    if (GameActions().Find(name) != nullptr)
    {
        return SetBinding(settings, name, value);
    }
    return "no setting or action is called \"" + name + "\"";
}

// Both sides must fit, and an exact match counts. For 1366 by 768 the result is 960x540, 1024x576,
// 1280x720 and 1366x768; 1280x800 is dropped for its height. Below 960 by 540 the list is empty.
std::vector<WindowSize> WindowSizesThatFit(int width, int height)
{
    std::vector<WindowSize> out;
    for (const WindowSize& size : kCommonWindowSizes)
    {
        if (size.width <= width && size.height <= height)
        {
            out.push_back(size);
        }
    }
    return out;
}

// Reuses Format's text so the listing and the file cannot drift apart. The file's own heading
// comments are dropped and replaced by one line holding where.
std::vector<std::string> SettingsListing(const DesktopSettings& settings, const std::string& where)
{
    std::vector<std::string> out{"# " + where};
    const std::string text = settings.Format();
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.starts_with("#"))
        {
            out.push_back(std::move(line));
        }
        // Steps past the newline, or to the end of the text if the last line has none, which ends
        // the loop.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

// Unlike ChangeSetting, this takes options only; an action's name comes back as an unknown
// setting.
std::string SetOption(DesktopSettings& settings, const std::string& name, const std::string& value)
{
    return ApplyOption(name, value, settings);
}

// Returns an empty string if the binding is allowed. An empty source list passes, provided the
// action exists.
std::string CheckBinding(const std::string& name, const std::vector<InputSource>& sources)
{
    if (GameActions().Find(name) == nullptr)
    {
        return "the game has no action called \"" + name + "\"";
    }
    // One Escape among several sources is enough to refuse the whole binding.
    for (const InputSource& s : sources)
    {
        if (s.kind == InputSourceKind::Key && s.code == static_cast<int>(KeyCode::Escape))
        {
            return "escape is the back key and cannot be bound";
        }
    }
    return {};
}

// Reads on after a bad line and returns one message per problem, so lines that were understood
// have already changed out. A caller wanting all or nothing must pass a throwaway object, as
// LoadSettings does.
std::vector<std::string> ParseSettings(const std::string& text, const std::string& origin,
                                       DesktopSettings& out)
{
    std::vector<std::string> problems;
    // Some editors start a UTF-8 file with a byte-order mark; it is not part of the first line.
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0
                                 ? text.substr(kByteOrderMark.size())
                                 : text);
    std::string raw;
    int number = 0;
    bool inBindings = false;
    while (std::getline(lines, raw))
    {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in an editor.
        ++number;
        std::string line = raw;
        // A hash starts a comment anywhere in a line: "volume=0.5 # quiet" is cut, then trimmed to
        // "volume=0.5". No value can therefore contain a hash.
        if (const auto hash = line.find('#'); hash != std::string::npos)
        {
            line.resize(hash);
        }
        line = Trim(line);
        if (line.empty())
        {
            continue;
        }
        const std::string where = origin + ":" + std::to_string(number) + ": ";
        if (line == kBindingsSection)
        {
            inBindings = true;
            continue;
        }
        // Splits at the first equals sign; later ones stay in the value.
        const auto eq = line.find('=');
        if (eq == std::string::npos)
        {
            problems.push_back(where + "expected NAME=VALUE, got \"" + line + "\"");
            continue;
        }
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (!inBindings)
        {
            // When an option is repeated, each valid line overwrites the one before, so the last
            // wins.
            if (std::string why = ApplyOption(key, value, out); !why.empty())
            {
                problems.push_back(where + why);
            }
            continue;
        }
        if (std::string why = SetBinding(out, key, value); !why.empty())
        {
            problems.push_back(where + why);
        }
    }
    return problems;
}

std::string ConfigFolder()
{
    return HomeConfig() + "/mordane";
}

std::string DefaultSettingsPath()
{
    return ConfigFolder() + "/settings.cfg";
}

// A missing file is not a problem: the result goes back as constructed, with found not set here
// and no message.
SettingsLoad LoadSettings(const std::string& path)
{
    SettingsLoad result;
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
        {
            // There but unreadable: say so, and never write over what we could not read.
            result.found = true;
            result.writable = false;
            result.problem = "cannot read the settings file " + path + ": " + std::strerror(errno) +
                             "; using the default settings and leaving the file alone";
        }
        return result;
    }
    result.found = true;
    std::ostringstream text;
    text << in.rdbuf();
    // Kept apart from result.settings so that one bad line discards everything read and leaves the
    // defaults whole.
    DesktopSettings read;
    const std::vector<std::string> problems = ParseSettings(text.str(), path, read);
    if (problems.empty())
    {
        result.settings = std::move(read);
        return result;
    }
    std::string message = problems.front();
    if (problems.size() > 1)
    {
        message += " (and " + std::to_string(problems.size() - 1) + " more)";
    }
    // Moving the file frees its name, so a later save cannot destroy the player's edits. If the
    // move fails, writable goes false instead.
    const std::string keptAs = path + ".bad-" + FileTimestamp();
    std::error_code ec;
    std::filesystem::rename(path, keptAs, ec);
    if (ec)
    {
        result.writable = false;
        message += "; using the default settings; the file could not be moved aside (" + ec.message() +
                   ") and will not be overwritten";
    }
    else
    {
        message += "; the file is kept as " + keptAs + " and the default settings are used";
    }
    result.problem = message;
    return result;
}

// Until the rename the old file stays complete, so a failure on the way loses nothing. On failure
// error holds the reason and the temporary file is removed if it had been opened.
bool SaveSettings(const std::string& path, const DesktopSettings& settings, std::string& error)
{
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty())
    {
        std::filesystem::create_directories(folder, ec);
        if (ec)
        {
            error = "cannot create the settings folder " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    // The temporary file sits beside the target because rename cannot cross file systems. The
    // process id keeps two running games from writing the same one.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = "cannot write " + temp + ": " + std::strerror(errno);
        return false;
    }
    const std::string text = settings.Format();
    std::size_t written = 0;
    bool ok = true;
    while (written < text.size())
    {
        // write may take only part of the text, so the loop goes on from what was accepted; a call
        // interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    const int savedErrno = errno;
    // The contents must reach the disk before the rename, or a crash could leave the new name on
    // an empty or partial file.
    ok = ok && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even after an earlier
    // failure.
    ok = ::close(fd) == 0 && ok;
    // The rename is attempted only if every earlier step succeeded, so a partial file never
    // replaces the settings.
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0)
    {
        error = "cannot write " + path + ": " + std::strerror(ok ? errno : savedErrno);
        ::unlink(temp.c_str());
        return false;
    }
    // The result is ignored: the new file is already in place, and only its survival of a sudden
    // power loss depends on this.
    SyncFolder(folder);
    return true;
}

} // namespace mordane

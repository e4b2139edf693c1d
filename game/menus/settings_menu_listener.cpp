/*
 * Changes the player's settings from buttons and sliders and shows them as they stand. The look
 * and window values live in PlayerSettings as text, not here: a setter works out the new value,
 * Change stores it, and ShowSettings reads everything back, so a refused change shows the old
 * value again. Update repeats that reading each frame. Quality and volume go to RenderSettings and
 * the AudioManager instead. Closing takes two steps with a wait between them, and closing_ keeps
 * Escape from starting it again meanwhile.
 */
#include "game/menus/settings_menu_listener.h"

#include "game/menus/key_bindings_listener.h"
#include "game/menus/menu_sounds.h"
#include "game/state/audio_manager.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/graphics/render_settings.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/prefs/player_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mordane
{
namespace
{
namespace opt = settings_names;

// Set answers with its reason when it refuses a value and with an empty string when it takes it.
void Change(const char* name, const std::string& value)
{
    if (std::string why = PlayerSettings::Set(name, value); !why.empty())
    {
        Log::Warning(std::string("The setting ") + name + " was not changed: " + why);
    }
}

// The setting as a number, or `fallback` when there is none.
float Number(const char* name, float fallback)
{
    const std::optional<std::string> text = PlayerSettings::Get(name);
    if (!text)
    {
        return fallback;
    }
    char* end = nullptr;
    const float v = std::strtof(text->c_str(), &end);
    // When no number can be read, strtof leaves end at the start of the text, so "abc" gives the
    // fallback, as do infinity and NaN. Trailing text is ignored: "2.5x" reads as 2.5.
    return end != text->c_str() && std::isfinite(v) ? v : fallback;
}

bool IsOn(const char* name)
{
    // Only the exact text "true" is on; a missing setting counts as off.
    return PlayerSettings::Get(name).value_or("false") == "true";
}

std::string Fixed(float v, int decimals)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(v));
    return buffer;
}

// `steps` slider units to one of the value (the sensitivity slider moves in tenths).
void ShowSlider(const Handle<Slider>& slider, const Handle<Text>& label, float value, int decimals,
                float steps)
{
    // Sensitivity 2.3 at ten steps to one stands at 23. The slider is written only when it
    // differs, and without a notice, so a refresh does not come back as a change made by the
    // player.
    if (Slider* s = slider.Get(); s != nullptr && s->value() != std::round(value * steps))
    {
        s->SetValueWithoutNotify(std::round(value * steps));
    }
    if (Text* t = label.Get())
    {
        t->text = Fixed(value, decimals);
    }
}

void Light(const Handle<Image>& face, bool on, const SettingsMenuListener& look)
{
    if (Image* f = face.Get())
    {
        f->color = on ? look.litColor : look.unlitColor;
    }
}

void ShowSwitch(const Handle<Image>& face, const Handle<Text>& label, bool on,
                const SettingsMenuListener& look)
{
    Light(face, on, look);
    if (Text* t = label.Get())
    {
        t->text = on ? "ON" : "OFF";
    }
}
} // namespace

void SettingsMenuListener::Start()
{
    ShowPage(0);
    // Quality is not part of the refresh in Update, so it is shown here and after each SetQuality.
    ShowQuality();
    ShowSettings();
}

void SettingsMenuListener::Update()
{
    ShowSettings();
    if (!Input::GetKeyDown(KeyCode::Escape) || closing_)
    {
        return;
    }
    KeyBindingsListener* keys = keyBindings.Get();
    // Back answers true when the key page used the press itself, and the panel then stays open.
    if (keys == nullptr || !keys->Back())
    {
        Close();
    }
}

void SettingsMenuListener::SetQuality(int qualityIndex)
{
    RenderSettings::qualityLevel = qualityIndex;
    ShowQuality();
}

void SettingsMenuListener::SetVolume(float volume)
{
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->SetMasterVolume(volume);
    }
}

void SettingsMenuListener::Close()
{
    closing_ = true;
    PlayMenuSound(clips::kBack);
    // The delayed call holds a handle instead of a bare pointer: if the panel is destroyed during
    // the wait, Get gives null and nothing runs.
    Handle<SettingsMenuListener> self(this);
    InvokeRealtime(
        [self]
        {
            if (SettingsMenuListener* s = self.Get())
            {
                s->CloseAfterWait();
            }
        },
        kCloseDelaySeconds);
}

void SettingsMenuListener::CloseAfterWait()
{
    if (GameObject* panel = GameObject::FindWithTag(names::kSettingsMenu))
    {
        Destroy(panel);
    }
}

// Shows one page and hides the others; a number that matches no page hides them all. Pages without
// a tab face are still switched.
void SettingsMenuListener::ShowPage(int page)
{
    for (std::size_t i = 0; i < pages.size(); ++i)
    {
        const bool shown = static_cast<int>(i) == page;
        if (GameObject* p = pages[i].Get())
        {
            p->SetActive(shown);
        }
        if (i < tabFaces.size())
        {
            Light(tabFaces[i], shown, *this);
        }
    }
}

void SettingsMenuListener::SetSensitivity(float sensitivity)
{
    // Takes the setting's own value, not slider tenths. It is rounded to a tenth and then held in
    // range: 2.34 becomes 2.3, and 12 becomes 10.
    const float v = Clamp(std::round(sensitivity / kSensitivityStep) * kSensitivityStep, kMinSensitivity,
                          kMaxSensitivity);
    Change(opt::kSensitivity, Fixed(v, 1));
    ShowSettings();
}

void SettingsMenuListener::StepSensitivity(int steps)
{
    // Steps from the stored value; SetSensitivity stops a step past either end.
    SetSensitivity(Number(opt::kSensitivity, kDefaultSensitivity) +
                   static_cast<float>(steps) * kSensitivityStep);
}

void SettingsMenuListener::ToggleInvertY()
{
    Change(opt::kInvertY, IsOn(opt::kInvertY) ? "false" : "true");
    ShowSettings();
}

void SettingsMenuListener::SetFieldOfView(float degrees)
{
    // Whole degrees only: 89.6 becomes 90, and 120 is held at 100.
    Change(opt::kFieldOfView, Fixed(Clamp(std::round(degrees), kMinFieldOfView, kMaxFieldOfView), 0));
    ShowSettings();
}

void SettingsMenuListener::StepFieldOfView(int steps)
{
    SetFieldOfView(Number(opt::kFieldOfView, kMinFieldOfView) + static_cast<float>(steps) * kFieldOfViewStep);
}

void SettingsMenuListener::ToggleFullscreen()
{
    Change(opt::kFullscreen, IsOn(opt::kFullscreen) ? "false" : "true");
    ShowSettings();
}

void SettingsMenuListener::StepWindowSize(int steps)
{
    const std::vector<WindowSize> sizes = PlayerSettings::WindowSizes();
    WindowSize now;
    // Without a list, a direction or a readable current size there is nothing to step from, so the
    // window stays as it is.
    if (sizes.empty() || steps == 0 ||
        !PlayerSettings::ParseWindowSize(PlayerSettings::Get(opt::kWindow).value_or(""), now))
    {
        return;
    }
    // A size of the player's own (a dragged edge) steps to the nearest listed one that way.
    const auto area = [](const WindowSize& s) { return static_cast<long>(s.width) * s.height; };
    // Stays -1 when the current size is not in the list.
    int at = -1;
    for (std::size_t i = 0; i < sizes.size(); ++i)
    {
        if (sizes[i] == now)
        {
            at = static_cast<int>(i);
        }
    }
    int next = 0;
    if (at >= 0)
    {
        next = at + steps;
    }
    else if (steps > 0)
    {
        // Starts past the end, meaning none found. Walking down the list leaves the lowest index
        // with a larger area, the nearest when sizes run from small to large: for areas 1, 2, 4
        // and a window of 3, index 2. Only the sign of steps counts here.
        next = static_cast<int>(sizes.size());
        for (std::size_t i = sizes.size(); i-- > 0;)
        {
            next = area(sizes[i]) > area(now) ? static_cast<int>(i) : next;
        }
    }
    else
    {
        // The mirror case: -1 means none found, and walking up leaves the highest index with a
        // smaller area, index 1 in the same example.
        next = -1;
        for (std::size_t i = 0; i < sizes.size(); ++i)
        {
            next = area(sizes[i]) < area(now) ? static_cast<int>(i) : next;
        }
    }
    // Catches a step past either end as well as both none-found values.
    if (next < 0 || next >= static_cast<int>(sizes.size()) || next == at)
    {
        return;
    }
    Change(opt::kWindow, PlayerSettings::FormatWindowSize(sizes[static_cast<std::size_t>(next)]));
    ShowSettings();
}

void SettingsMenuListener::ShowQuality()
{
    Text* label = qualityLabel.Get();
    if (label == nullptr)
    {
        return;
    }
    // A level without a name is shown as its number.
    const int level = RenderSettings::qualityLevel;
    label->text = level >= 0 && level < static_cast<int>(qualityNames.size())
                      ? qualityNames[static_cast<std::size_t>(level)]
                      : std::to_string(level);
}

void SettingsMenuListener::ShowSettings()
{
    ShowSlider(sensitivitySlider, sensitivityLabel, Number(opt::kSensitivity, kDefaultSensitivity), 1,
               1.0f / kSensitivityStep);
    ShowSlider(fieldOfViewSlider, fieldOfViewLabel, Number(opt::kFieldOfView, kMinFieldOfView), 0, 1.0f);
    ShowSwitch(invertYFace, invertYLabel, IsOn(opt::kInvertY), *this);
    ShowSwitch(fullscreenFace, fullscreenLabel, IsOn(opt::kFullscreen), *this);
    if (Text* t = windowSizeLabel.Get())
    {
        WindowSize size;
        // A missing or unreadable window setting shows as a dash.
        t->text = PlayerSettings::ParseWindowSize(PlayerSettings::Get(opt::kWindow).value_or(""), size)
                      ? std::to_string(size.width) + " x " + std::to_string(size.height)
                      : "-";
    }
}

} // namespace mordane

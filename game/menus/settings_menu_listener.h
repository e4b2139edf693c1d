#pragma once
// The settings panel ("Menus/SettingsMenu", root tag "SettingsMenu"), opened from the main menu
// and the pause screen, in three pages: the look and the sound (GAME), the picture and the window
// (DISPLAY) and the controls (KEYS, its own component). Quality and volume go to the engine and
// the sound service; the look, the window and the keys to the player's settings, which apply and
// keep them at once. Escape goes back: out of a key wait first, else it closes the panel. It works
// while the game is paused: the close waits in real time.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <string>
#include <vector>

namespace mordane
{

class GameObject;
class Image;
class KeyBindingsListener;
class Slider;
class Text;

class SettingsMenuListener final : public Component
{
  public:
    static constexpr float kCloseDelaySeconds = 0.3f;
    static constexpr float kDefaultSensitivity = 2.0f; // shown where no settings are kept
    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 10.0f;
    static constexpr float kSensitivityStep = 0.1f;
    static constexpr float kMinFieldOfView = 60.0f;
    static constexpr float kMaxFieldOfView = 100.0f;
    static constexpr float kFieldOfViewStep = 1.0f;

    // Shows the level now in effect, by name (the engine's levels 0 up, in order).
    Handle<Text> qualityLabel;
    std::vector<std::string> qualityNames;

    // The face of the shown tab and of a switch that is on, and of the others.
    Color litColor = Color::White();
    Color unlitColor = Color::Black();

    // The pages and the faces of their tabs, in the same order; the first shows at the start.
    std::vector<Handle<GameObject>> pages;
    std::vector<Handle<Image>> tabFaces;
    Handle<KeyBindingsListener> keyBindings;

    Handle<Slider> sensitivitySlider; // in tenths
    Handle<Text> sensitivityLabel;
    Handle<Image> invertYFace; // an on/off button: its face lights up and its caption says which
    Handle<Text> invertYLabel;
    Handle<Slider> fieldOfViewSlider;
    Handle<Text> fieldOfViewLabel;
    Handle<Image> fullscreenFace;
    Handle<Text> fullscreenLabel;
    Handle<Text> windowSizeLabel;

    void Start() override;
    // Follows what changed elsewhere (F11, a dragged window edge), and takes the back key.
    void Update() override;

    void SetQuality(int qualityIndex);
    void SetVolume(float volume);
    void Close();
    void CloseAfterWait();

    void ShowPage(int page);
    void SetSensitivity(float sensitivity);
    void StepSensitivity(int steps);
    void ToggleInvertY();
    void SetFieldOfView(float degrees);
    void StepFieldOfView(int steps);
    void ToggleFullscreen();
    // To the next bigger (1) or smaller (-1) window size that fits the display.
    void StepWindowSize(int steps);

  private:
    void ShowQuality();
    void ShowSettings();

    bool closing_ = false;
};

} // namespace mordane

/*
 * Builds the settings panel: a window with a row of tabs, a close button and three pages laid over
 * one another, of which only the first starts active. The controls call a SettingsMenuListener on
 * the root, and while building, this code fills that listener's handles to the sliders, labels,
 * tab faces and pages it has to update. Tabs, page names and page builders are matched by index,
 * so their orders must agree. The keys page has a listener of its own, which is handed to the main
 * one once the page is built.
 */
#include "content/templates/settings_menu.h"

#include "content/templates/level_menus.h"
#include "content/templates/template_parts.h"
#include "game/menus/bg_music_value_change.h"
#include "game/menus/binding_slots.h"
#include "game/menus/key_bindings_listener.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/settings_menu_listener.h"
#include "game/state/audio_manager.h"
#include "game/state/scene_names.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

namespace mordane
{
namespace
{
using namespace screen_parts;

constexpr float kWidth = 1000.0f;
constexpr float kHeight = 640.0f;
constexpr float kLabelX = 70.0f;
// Captions start at 70 and must end before this column. Caption leaves a gap of 20 between the
// two.
constexpr float kControlX = 380.0f;
constexpr float kSliderWidth = 380.0f;
constexpr float kFirstRowY = -182.0f; // under the tabs
constexpr float kRowGap = 70.0f;
constexpr float kRowHeight = 48.0f;
constexpr float kSmallButton = 48.0f; // the - and + and the size arrows
constexpr float kSwitchWidth = 140.0f;
// The engine's levels, fastest first, as the renderer names them.
const std::vector<std::string> kQualityNames = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
// Matched by index with kQualityNames. The loop that makes the buttons runs to the length of that
// list, so a level added there without a caption here would read past the end of this array.
const char* const kQualityCaptions[] = {"V.LOW", "LOW", "MED", "HIGH", "V.HIGH", "ULTRA"};
// The index is the page number that the tabs pass to ShowPage, and it is shared with kTabCaptions
// and the builders in BuildSettingsMenu.
const char* const kPageNames[] = {"GamePage", "DisplayPage", "KeysPage"};
const char* const kTabCaptions[] = {"GAME", "DISPLAY", "KEYS"};
// Over the screen that opened it (the pause screen, the main menu).
constexpr int kSortingOrder = 50;

// Offsets run downwards from the window's top, so they are negative: row 3 is at -182 - 3 * 70 =
// -392.
float RowY(int row)
{
    return kFirstRowY - static_cast<float>(row) * kRowGap;
}

// Centres the control in its row's 48 units. A slider 32 high drops by (48 - 32) / 2 = 8, and a
// box 56 high moves up by 4, so neighbours of different heights share a middle line.
Placement AtRow(float x, int row, float width, float height = kRowHeight)
{
    return Placement::At(Anchor::TopLeft, x, RowY(row) - (kRowHeight - height) * 0.5f, width, height);
}

void Caption(Transform& page, const std::string& name, int row, const std::string& text)
{
    Text* label =
        Label(page, name, AtRow(kLabelX, row, kControlX - kLabelX - 20.0f), text, 24, kHintColor, true);
    label->alignment = Text::Alignment::MiddleLeft;
}

// Created empty. The listener writes the text through the handle it is given.
Text* Value(Transform& page, const std::string& name, float x, int row, float width)
{
    return Label(page, name, AtRow(x, row, width), "", 26, kAccentColor, true);
}

// A slider with - and + beside it and the value between them. Its operations take whole steps.
Slider* SteppedSlider(SettingsMenuListener* settings, Transform& page, const std::string& name, int row,
                      float minValue, float maxValue, void (SettingsMenuListener::*step)(int),
                      std::function<void(float)> onChange, Handle<Text>& valueLabel)
{
    // The handle starts at the lowest value, not at the player's setting. The slider is returned
    // so the caller can store it in the listener, which is then able to move it.
    Slider* slider =
        UiBuilder::AddSlider(&page.gameObject(), name, AtRow(kControlX, row, kSliderWidth, 32.0f), minValue,
                             maxValue, minValue, std::move(onChange));
    // The slider moves in whole units, so a caller whose setting is finer has to scale it, as the
    // sensitivity row does.
    slider->wholeNumbers = true;
    // The controls fill the rest of the row: minus from 784 to 832, the value to 916 and plus to
    // 964, inside the window's 1000. A wider slider would push the plus button out of the window.
    const float minusX = kControlX + kSliderWidth + 24.0f;
    PushButton(page, "Step" + name + "(-1)", AtRow(minusX, row, kSmallButton), "-", kSecondaryButtonColor,
               Call(settings, step, -1), 28);
    valueLabel = Value(page, name + "Value", minusX + kSmallButton, row, 84.0f);
    PushButton(page, "Step" + name + "(1)", AtRow(minusX + kSmallButton + 84.0f, row, kSmallButton), "+",
               kSecondaryButtonColor, Call(settings, step, 1), 28);
    return slider;
}

// An on/off button: the listener lights its face and writes ON or OFF on it.
void Switch(SettingsMenuListener* settings, Transform& page, const std::string& name, int row,
            void (SettingsMenuListener::*toggle)(), Handle<Image>& face, Handle<Text>& label)
{
    // The button always starts as "OFF" in the unlit colour, whatever the setting is. The face and
    // label are handed to the listener so it can show the real state.
    Button* b = PushButton(page, name, AtRow(kControlX, row, kSwitchWidth), "OFF", kSecondaryButtonColor,
                           Call(settings, toggle), 22);
    face = b->image();
    label = b->label();
}

// The sliders start where the sound is now, so opening the panel changes nothing.
float MusicVolumeNow()
{
    // Tries three sources in turn: the volume of the music's live audio source, the sound's own
    // volume if it has no source, and 1 if there is no audio manager or no such sound.
    AudioManager* audio = AudioManager::Instance();
    Sound* music = audio != nullptr ? audio->Find(clips::kMainMenu) : nullptr;
    if (music == nullptr)
    {
        return 1.0f;
    }
    const AudioSource* source = music->source.Get();
    return source != nullptr ? source->volume : music->volume;
}

float MasterVolumeNow()
{
    // Falls back to full volume when no audio manager exists.
    AudioManager* audio = AudioManager::Instance();
    return audio != nullptr ? audio->masterVolume() : 1.0f;
}

// Sensitivity, invert and field of view hand their controls to the listener for later updates. The
// two volume sliders do not: they take the current volume as their starting value when the page is
// built.
void BuildGamePage(SettingsMenuListener* settings, Transform& page)
{
    // The slider callbacks capture this handle, not the raw pointer. They look the listener up on
    // each change and do nothing if it no longer exists.
    Handle<SettingsMenuListener> target(settings);
    Caption(page, "SensitivityCaption", 0, "LOOK SENSITIVITY");
    // The slider counts steps, not sensitivity, so both limits are divided by the step and the
    // callback multiplies by it again. A slider at 5 sets five steps' worth.
    settings->sensitivitySlider = SteppedSlider(
        settings, page, "Sensitivity", 0,
        SettingsMenuListener::kMinSensitivity / SettingsMenuListener::kSensitivityStep,
        SettingsMenuListener::kMaxSensitivity / SettingsMenuListener::kSensitivityStep,
        &SettingsMenuListener::StepSensitivity,
        [target](float tenths)
        {
            if (SettingsMenuListener* s = target.Get())
            {
                s->SetSensitivity(tenths * SettingsMenuListener::kSensitivityStep);
            }
        },
        settings->sensitivityLabel);
    Caption(page, "InvertYCaption", 1, "INVERT Y");
    Switch(settings, page, "ToggleInvertY", 1, &SettingsMenuListener::ToggleInvertY, settings->invertYFace,
           settings->invertYLabel);
    Caption(page, "FieldOfViewCaption", 2, "FIELD OF VIEW");
    // One unit of the slider is one degree here, so the limits and the callback need no scaling.
    settings->fieldOfViewSlider = SteppedSlider(
        settings, page, "FieldOfView", 2, SettingsMenuListener::kMinFieldOfView,
        SettingsMenuListener::kMaxFieldOfView, &SettingsMenuListener::StepFieldOfView,
        [target](float degrees)
        {
            if (SettingsMenuListener* s = target.Get())
            {
                s->SetFieldOfView(degrees);
            }
        },
        settings->fieldOfViewLabel);

    Caption(page, "VolumeCaption", 3, "VOLUME");
    UiBuilder::AddSlider(&page.gameObject(), "Volume", AtRow(kControlX, 3, kSliderWidth, 32.0f), 0.0f, 1.0f,
                         MasterVolumeNow(),
                         [target](float v)
                         {
                             if (SettingsMenuListener* s = target.Get())
                             {
                                 s->SetVolume(v);
                             }
                         });
    Caption(page, "MusicCaption", 4, "MUSIC");
    Slider* music = UiBuilder::AddSlider(
        &page.gameObject(), "Music", AtRow(kControlX, 4, kSliderWidth, 32.0f), 0.0f, 1.0f, MusicVolumeNow());
    // This slider has no callback. The component added to it handles the changes, and musicName
    // tells it which sound they are for.
    music->gameObject().AddComponent<BgMusicValueChange>()->musicName = clips::kMainMenu;
}

void BuildDisplayPage(SettingsMenuListener* settings, Transform& page)
{
    Caption(page, "QualityCaption", 0, "GRAPHICS");
    settings->qualityLabel = Value(page, "QualityName", kControlX, 0, 300.0f);
    settings->qualityLabel->alignment = Text::Alignment::MiddleLeft;
    // Gives the listener the names to show for each level. The buttons below pass an index into
    // this same list.
    settings->qualityNames = kQualityNames;
    constexpr float kQualityButtonWidth = 134.0f;
    // Buttons are 144 apart: level 0 starts at 70 and level 5 at 790, ending at 924, within the
    // right margin at 930. They hang under row 0 from -238 to -290 and so take up row 1, which is
    // why the next caption uses row 2.
    for (int level = 0; level < static_cast<int>(kQualityNames.size()); ++level)
    {
        PushButton(page, "SetQuality(" + std::to_string(level) + ")",
                   Placement::At(Anchor::TopLeft,
                                 kLabelX + static_cast<float>(level) * (kQualityButtonWidth + 10.0f),
                                 RowY(0) - 56.0f, kQualityButtonWidth, 52.0f),
                   kQualityCaptions[level], kSecondaryButtonColor,
                   Call(settings, &SettingsMenuListener::SetQuality, level), 20);
    }
    Caption(page, "FullscreenCaption", 2, "FULLSCREEN");
    Switch(settings, page, "ToggleFullscreen", 2, &SettingsMenuListener::ToggleFullscreen,
           settings->fullscreenFace, settings->fullscreenLabel);
    Caption(page, "WindowSizeCaption", 3, "WINDOW SIZE");
    PushButton(page, "StepWindowSize(-1)", AtRow(kControlX, 3, kSmallButton), "<", kSecondaryButtonColor,
               Call(settings, &SettingsMenuListener::StepWindowSize, -1), 26);
    // Sits between the two arrows, from 428 to 648. The right arrow's position repeats the 220
    // width, so change both together.
    settings->windowSizeLabel = Value(page, "WindowSize", kControlX + kSmallButton, 3, 220.0f);
    PushButton(page, "StepWindowSize(1)", AtRow(kControlX + kSmallButton + 220.0f, 3, kSmallButton), ">",
               kSecondaryButtonColor, Call(settings, &SettingsMenuListener::StepWindowSize, 1), 26);
    Text* hint = Label(page, "WindowHint", AtRow(kLabelX, 4, kWidth - 2.0f * kLabelX, 56.0f),
                       "Fullscreen fills the screen; the window size is the one a window opens at, from the "
                       "sizes that fit this display. F11 switches too.",
                       20, kHintColor);
    hint->alignment = Text::Alignment::MiddleLeft;
}

// A question over the whole window that takes every press while it is up: a headline, a line
// under it, and room for buttons at the bottom of its box. Hidden.
GameObject* Question(Transform& page, const std::string& name, Handle<Text>& headline,
                     const std::string& line, Handle<Text>* lineLabel = nullptr)
{
    // The headline handle is filled in for the caller to write to later. The smaller line is fixed
    // text unless lineLabel is given, as it is for the key conflict, whose detail changes with the
    // keys involved.
    constexpr float kBoxWidth = 800.0f;
    // Fills its parent page, which itself fills the window. The closing true lets it take the
    // pointer, so the controls behind it cannot be pressed.
    Image* cover = Picture(page, name, Placement::Fill(),
                           Color(kCoverColor.r, kCoverColor.g, kCoverColor.b, 0.86f), {}, true);
    Transform& c = cover->gameObject().transform();
    Transform& box = SolidWindow(c, "Box", Placement::Centered(0.0f, 0.0f, kBoxWidth, 250.0f))->transform();
    Picture(box, "Edge", Placement::At(Anchor::Top, 0.0f, -10.0f, kBoxWidth - 60.0f, 3.0f), kAccentColor);
    headline = Label(box, "Headline", Placement::At(Anchor::Top, 0.0f, -34.0f, kBoxWidth - 60.0f, 48.0f), "",
                     30, kAccentColor, true);
    Text* under = Label(box, "Line", Placement::At(Anchor::Top, 0.0f, -88.0f, kBoxWidth - 60.0f, 60.0f), line,
                        22, kTextColor);
    if (lineLabel != nullptr)
    {
        *lineLabel = under;
    }
    cover->gameObject().SetActive(false);
    return &cover->gameObject();
}

// Lays the bindings out in two columns of eight, each a caption with a button showing its key, and
// adds the two questions on top. The button names and keyLabels both use the slot's id, so that id
// ties a control on screen to its binding.
void BuildKeysPage(Transform& page)
{
    auto* keys = page.gameObject().AddComponent<KeyBindingsListener>();
    Label(page, "KeysHint", Placement::At(Anchor::Top, 0.0f, -152.0f, kWidth - 2.0f * kLabelX, 26.0f),
          "Click a control, then press its new key or mouse button.", 20, kHintColor);
    constexpr float kColumnX[] = {60.0f, 506.0f};
    constexpr float kCaptionWidth[] = {214.0f, 226.0f};
    constexpr float kKeyWidth = 208.0f;
    constexpr float kKeyRowGap = 44.0f;
    // Two columns of eight give sixteen places, and one goes to the reset button. A sixteenth
    // binding would push that button to column index 2, past the end of kColumnX and
    // kCaptionWidth.
    constexpr int kRows = 8;
    const std::vector<BindingSlot>& slots = BindingSlots();
    // Runs one step beyond the last slot on purpose: that extra pass places the reset button.
    for (std::size_t i = 0; i <= slots.size(); ++i)
    {
        // The column is i / 8 and the row is i % 8. Slot 9 goes to column 1, row 1, so its caption
        // is at x = 506, its key at 732 and both at y = -230.
        const float x = kColumnX[i / kRows];
        const float keyX = x + kCaptionWidth[i / kRows];
        const float y = -186.0f - static_cast<float>(i % kRows) * kKeyRowGap;
        if (i == slots.size())
        {
            // The last place in the second column: the game's own keys back.
            PushButton(page, "ResetBindings", Placement::At(Anchor::TopLeft, keyX, y, kKeyWidth, 38.0f),
                       "DEFAULT KEYS", kSecondaryButtonColor, Call(keys, &KeyBindingsListener::ResetBindings),
                       18);
            // Leaves before the code below, which would read slots one past its end.
            break;
        }
        const BindingSlot& slot = slots[i];
        Text* caption =
            Label(page, std::string(slot.id) + "Caption",
                  Placement::At(Anchor::TopLeft, x, y, keyX - x, 38.0f), slot.caption, 19, kHintColor, true);
        caption->alignment = Text::Alignment::MiddleLeft;
        // The id is copied into a string for the call, so the button does not depend on the slot's
        // own text.
        Button* b =
            PushButton(page, std::string("Rebind(") + slot.id + ")",
                       Placement::At(Anchor::TopLeft, keyX, y, kKeyWidth, 38.0f), "", kSecondaryButtonColor,
                       Call(keys, &KeyBindingsListener::Rebind, std::string(slot.id)));
        // The button is made with an empty caption and gets this smaller label instead. It has a
        // margin of 6 and wrapping turned off, so a long key name stays on one line.
        Text* label =
            Label(b->gameObject().transform(), "Text", Placement::Fill(6.0f), "", 17, kTextColor, true);
        label->wrap = false;
        keys->keyLabels[slot.id] = label;
    }

    // Both questions are added after the rows so that they lie over them when shown.
    keys->waitPanel = Question(page, "WaitForKey", keys->waitText, "Escape cancels.");
    keys->conflictPanel = Question(page, "KeyConflict", keys->conflictText, "", &keys->conflictDetail);
    // Looks the box up by the name Question gave it, and the result is used without a check, so
    // the two names must stay the same.
    Transform& box = keys->conflictPanel->transform().Find("Box")->gameObject().transform();
    // The buttons are centred 130 either side of the middle and 220 wide, which leaves 40 between
    // them.
    PushButton(box, "CancelBinding", Placement::At(Anchor::Bottom, -130.0f, 26.0f, 220.0f, 60.0f), "CANCEL",
               kSecondaryButtonColor, Call(keys, &KeyBindingsListener::CancelBinding), 24);
    PushButton(box, "SwapBinding", Placement::At(Anchor::Bottom, 130.0f, 26.0f, 220.0f, 60.0f), "SWAP",
               kAccentColor, Call(keys, &KeyBindingsListener::SwapBinding), 24);
}
} // namespace

// Order matters here because later children cover earlier ones: the backdrop first, then the
// window with its title, tabs and close button, and the pages last. The listener is added before
// any control, since the controls are wired to it as they are made.
GameObject* BuildSettingsMenu()
{
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("SettingsMenu", names::kSettingsMenu);
    root->GetComponent<Canvas>()->sortingOrder = kSortingOrder;
    auto* settings = root->AddComponent<SettingsMenuListener>();
    // The listener paints tabs and switches with these two colours. The unlit one is the colour
    // the buttons are created with, so an untouched button already looks switched off.
    settings->litColor = kAccentColor;
    settings->unlitColor = kSecondaryButtonColor;
    // Dims what is under the panel and takes its presses.
    Picture(root->transform(), "Backdrop", Placement::Fill(), kBackdropColor, {}, true);
    GameObject* frame =
        SolidWindow(root->transform(), "Window", Placement::Centered(0.0f, 0.0f, kWidth, kHeight));
    Transform& w = frame->transform();
    Label(w, "Title", Placement::At(Anchor::Top, 0.0f, -18.0f, kWidth - 60.0f, 60.0f), "SETTINGS", 44,
          kTextColor, true);
    constexpr float kTabWidth = 200.0f;
    constexpr float kTabGap = 16.0f;
    for (int i = 0; i < 3; ++i)
    {
        // Centres the three tabs on the window: x is -216, 0 and 216 for i = 0, 1 and 2. The -
        // 1.0f only suits three tabs.
        const float x = (static_cast<float>(i) - 1.0f) * (kTabWidth + kTabGap);
        Button* tab = PushButton(
            w, "ShowPage(" + std::to_string(i) + ")", Placement::At(Anchor::Top, x, -84.0f, kTabWidth, 50.0f),
            kTabCaptions[i], kSecondaryButtonColor, Call(settings, &SettingsMenuListener::ShowPage, i), 22);
        // Pushed in tab order, so the position in tabFaces is the number the tab passes to
        // ShowPage.
        settings->tabFaces.push_back(tab->image());
    }
    Picture(w, "TabRule", Placement::At(Anchor::Top, 0.0f, -142.0f, kWidth - 2.0f * kLabelX, 2.0f),
            Color(kHintColor.r, kHintColor.g, kHintColor.b, 0.35f));
    PushButton(w, "Close", Placement::At(Anchor::Bottom, 0.0f, 24.0f, 220.0f, 60.0f), "CLOSE", kAccentColor,
               Call(settings, &SettingsMenuListener::Close));

    // The pages last, so a key wait on the keys page covers the tabs and the close as well.
    void (*const builders[])(SettingsMenuListener*, Transform&) = {
        BuildGamePage, BuildDisplayPage,
        [](SettingsMenuListener* s, Transform& page)
        {
            // BuildKeysPage adds its listener to the page itself and does not take the settings.
            // This lambda gives it the same signature as the other builders and then fetches that
            // listener for the settings to use.
            BuildKeysPage(page);
            s->keyBindings = page.gameObject().GetComponent<KeyBindingsListener>();
        }};
    for (int i = 0; i < 3; ++i)
    {
        // Each page fills the whole window, so the builders measure from the window's corner and
        // have to keep clear of the title, the tabs and the close button themselves.
        GameObject* page = Element(w, kPageNames[i], Placement::Fill());
        builders[i](settings, page->transform());
        // Kept in the same order as tabFaces, so one index finds both a tab and its page.
        settings->pages.push_back(page);
        // Only the first is up when the panel opens, so only its components wake now.
        page->SetActive(i == 0);
    }
    return root;
}

// The path used here is kSettingsMenuPanel, while the root is built with kSettingsMenu. They are
// separate constants, and code that loads the panel needs this one.
void RegisterSettingsMenuTemplate()
{
    Resources::Register(names::kSettingsMenuPanel, BuildSettingsMenu);
}

} // namespace mordane

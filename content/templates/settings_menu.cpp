#include "content/templates/settings_menu.h"

#include "content/templates/level_menus.h"
#include "content/templates/template_parts.h"
#include "game/menus/bg_music_value_change.h"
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

constexpr float kWidth = 820.0f;
constexpr float kHeight = 500.0f;
constexpr float kLabelX = 60.0f;
constexpr float kControlX = 250.0f;
constexpr float kControlWidth = 500.0f;
// The engine's levels, fastest first, as the renderer names them.
const std::vector<std::string> kQualityNames = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
const char* const kQualityCaptions[] = {"V.LOW", "LOW", "MED", "HIGH", "V.HIGH", "ULTRA"};
// Over the screen that opened it (the pause screen, the main menu).
constexpr int kSortingOrder = 50;

void Caption(Transform& window, const std::string& name, float y, const std::string& text)
{
    Text* label = Label(window, name, Placement::At(Anchor::TopLeft, kLabelX, y, 180.0f, 44.0f), text, 24,
                        kHintColor, true);
    label->alignment = Text::Alignment::MiddleLeft;
}

// The sliders start where the sound is now, so opening the panel changes nothing.
float MusicVolumeNow()
{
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
    AudioManager* audio = AudioManager::Instance();
    return audio != nullptr ? audio->masterVolume() : 1.0f;
}
} // namespace

GameObject* BuildSettingsMenu()
{
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("SettingsMenu", names::kSettingsMenu);
    root->GetComponent<Canvas>()->sortingOrder = kSortingOrder;
    auto* settings = root->AddComponent<SettingsMenuListener>();
    settings->qualityNames = kQualityNames;
    Picture(root->transform(), "Backdrop", Placement::Fill(), kBackdropColor, {}, true);
    GameObject* frame =
        SolidWindow(root->transform(), "Window", Placement::Centered(0.0f, 0.0f, kWidth, kHeight));
    Transform& w = frame->transform();
    Label(w, "Title", Placement::At(Anchor::Top, 0.0f, -24.0f, kWidth - 60.0f, 64.0f), "SETTINGS", 46,
          kTextColor, true);

    Caption(w, "QualityCaption", -110.0f, "GRAPHICS");
    settings->qualityLabel =
        Label(w, "QualityName", Placement::At(Anchor::TopLeft, kControlX, -110.0f, 300.0f, 44.0f), "", 24,
              kAccentColor, true);
    settings->qualityLabel->alignment = Text::Alignment::MiddleLeft;
    constexpr float kQualityButtonWidth = 112.0f;
    for (int level = 0; level < static_cast<int>(kQualityNames.size()); ++level)
    {
        PushButton(w, "SetQuality(" + std::to_string(level) + ")",
                   Placement::At(Anchor::TopLeft,
                                 kLabelX + static_cast<float>(level) * (kQualityButtonWidth + 8.0f), -160.0f,
                                 kQualityButtonWidth, 56.0f),
                   kQualityCaptions[level], kSecondaryButtonColor,
                   Call(settings, &SettingsMenuListener::SetQuality, level), 20);
    }

    Caption(w, "VolumeCaption", -250.0f, "VOLUME");
    UiBuilder::AddSlider(frame, "Volume",
                         Placement::At(Anchor::TopLeft, kControlX, -256.0f, kControlWidth, 32.0f), 0.0f, 1.0f,
                         MasterVolumeNow(),
                         [target = Handle<SettingsMenuListener>(settings)](float v)
                         {
                             if (SettingsMenuListener* s = target.Get())
                             {
                                 s->SetVolume(v);
                             }
                         });
    Caption(w, "MusicCaption", -320.0f, "MUSIC");
    Slider* music = UiBuilder::AddSlider(
        frame, "Music", Placement::At(Anchor::TopLeft, kControlX, -326.0f, kControlWidth, 32.0f), 0.0f, 1.0f,
        MusicVolumeNow());
    music->gameObject().AddComponent<BgMusicValueChange>()->musicName = clips::kMainMenu;

    PushButton(w, "Close", Placement::At(Anchor::Bottom, 0.0f, 30.0f, 220.0f, 68.0f), "CLOSE", kAccentColor,
               Call(settings, &SettingsMenuListener::Close));
    return root;
}

void RegisterSettingsMenuTemplate()
{
    Resources::Register(names::kSettingsMenuPanel, BuildSettingsMenu);
}

} // namespace mordane

#include "game/menus/settings_menu_listener.h"

#include "game/menus/menu_sounds.h"
#include "game/state/audio_manager.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/graphics/render_settings.h"
#include "engine/ui/text.h"

namespace mordane
{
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
    PlayMenuSound(clips::kBack);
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

void SettingsMenuListener::ShowQuality()
{
    Text* label = qualityLabel.Get();
    if (label == nullptr)
    {
        return;
    }
    const int level = RenderSettings::qualityLevel;
    label->text = level >= 0 && level < static_cast<int>(qualityNames.size())
                      ? qualityNames[static_cast<std::size_t>(level)]
                      : std::to_string(level);
}

} // namespace mordane

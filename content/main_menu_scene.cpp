#include "content/game_content.h"
#include "content/scenes.h"

#include "content/templates/level_menus.h"
#include "game/ads/zv_ads_controller.h"
#include "game/menus/start_game.h"
#include "game/state/audio_manager.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/tags.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/render_settings.h"

namespace mordane
{

// Turns the records into the service's own list, in the order of data.sounds, looking up each clip
// name through AudioClips on the way. With no records the service object is still made, just with
// an empty list.
void BuildSoundService(const GameData& data)
{
    GameObject* o = GameObject::Create("AudioManager");
    auto* service = o->AddComponent<AudioManager>();
    for (const SoundRecord& r : data.sounds)
    {
        Sound s;
        s.name = r.name;
        s.clip = AudioClips::Get(r.clip);
        s.volume = r.volume;
        s.loop = r.loop;
        service->sounds.push_back(std::move(s));
    }
}

void BuildMainMenuScene(const GameData& data)
{
    // The service is authored into the menu scene, so it is registered before the boot screen's
    // first frame; later loads of this scene make a copy that removes itself.
    BuildSoundService(data);
    RenderSettings::Reset();
    GameObject* cam = GameObject::Create("Menu Camera");
    cam->tag = tags::kMainCamera;
    cam->transform().SetPositionAndRotation({0, 2, -6}, Euler(8, 0, 0));
    cam->AddComponent<Camera>();
    cam->AddComponent<AudioListener>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Euler(50, 30, 0));
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 1.0f;
    GameObject::Create("StartGame")->AddComponent<StartGame>();
    // The ads controller from the first scene on, so its first ads have loaded by the first break.
    GameObject::Create("InitializeAds")->AddComponent<zv_InitializeAds>();
}

} // namespace mordane

/*
 * Turns a click on one of the sky vehicle screen's buttons into a change of screen: the name picks
 * a handler, which plays a sound, destroys the open screen and instantiates the panel that
 * follows.
 */
#include "game/menus_alt/vahicle_selection_listener_sky.h"

#include "game/menus/menu_sounds.h"
#include "game/menus_alt/own_button.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"

namespace mordane
{
namespace
{
void CloseVahicleScreen()
{
    if (GameObject* screen = GameObject::FindWithTag(names::kVahicleSelection))
    {
        Destroy(screen);
    }
}
} // namespace

void VahicleSelectionListenerSky::Start()
{
    WireOwnButton(*this);
}

void VahicleSelectionListenerSky::OnClick(const std::string& name)
{
    // A name that matches neither word does nothing, so no sound plays and the screen stays.
    if (name == "play")
    {
        Play();
    }
    else if (name == "back")
    {
        Back();
    }
}

void VahicleSelectionListenerSky::Play()
{
    PlayMenuSound(clips::kButtonClick);
    CloseVahicleScreen();
    Resources::UnloadUnusedAssets();
    Instantiate(Resources::Load(names::kLevelSelectionSkyPanel));
}

void VahicleSelectionListenerSky::Back()
{
    PlayMenuSound(clips::kBack);
    CloseVahicleScreen();
    Instantiate(Resources::Load(names::kGameModeSelectionPanel));
}

} // namespace mordane

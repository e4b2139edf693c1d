/*
 * Plays the mode menu's entrance whenever this component is enabled, looking the menu up by tag
 * each time; without the menu or its animation nothing happens.
 */
#include "game/menus/mode_anim_start.h"

#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_animation.h"

namespace mordane
{

void ModeAnimStart::OnEnable()
{
    GameObject* menu = GameObject::FindWithTag(names::kModeMenu);
    if (menu == nullptr)
    {
        return;
    }
    if (UiAnimation* entrance = menu->GetComponent<UiAnimation>())
    {
        entrance->Play();
    }
}

} // namespace mordane

#include "content/templates/mode_menu_entrance.h"

#include "game/menus/mode_anim_start.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_animation.h"

namespace mordane
{
namespace
{
constexpr float kEntranceSeconds = 0.25f;
// Short enough that every button's centre stays on screen, so a click in the entrance's first
// frame still lands on it.
constexpr float kRisePixels = 24.0f;
} // namespace

void AddModeMenuEntrance(GameObject& root, GameObject& chooser)
{
    auto* entrance = root.AddComponent<UiAnimation>();
    entrance->target = &chooser;
    entrance->realTime = true;
    const Vector3 home = chooser.transform().localPosition();
    entrance->positionKeys = {{0.0f, home - Vector3(0.0f, kRisePixels, 0.0f)}, {kEntranceSeconds, home}};
    entrance->alphaKeys = {{0.0f, 0.0f}, {kEntranceSeconds, 1.0f}};
    chooser.AddComponent<ModeAnimStart>();
}

} // namespace mordane

/*
 * Lines a separate stage object up with the main camera once, in Start, so later camera moves are
 * not followed. OnDestroy removes the stage explicitly, so that it does not outlive the screen.
 */
#include "game/menus_alt/preview_stage_sky.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"

namespace mordane
{

void PreviewStageSky::Start()
{
    GameObject* shown = stage.Get();
    const Camera* camera = Camera::main();
    if (shown != nullptr && camera != nullptr)
    {
        shown->transform().SetPositionAndRotation(camera->transform().position(),
                                                  camera->transform().rotation());
    }
}

void PreviewStageSky::OnDestroy()
{
    if (GameObject* shown = stage.Get())
    {
        Destroy(shown);
    }
}

} // namespace mordane

/*
 * Switches off only the MeshRenderer at start, so the object's colliders go on working.
 */
#include "game/world/disable_renderer.h"

#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"

namespace mordane
{

void DisableRenderer::Start()
{
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
    {
        renderer->SetEnabled(false);
    }
}

} // namespace mordane

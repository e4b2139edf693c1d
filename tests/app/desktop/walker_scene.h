#pragma once
// A small level for the scene walker's tests, built from the engine's components. It lives in a
// file of its own: the engine's UI image and the renderer's picture share a name, so no source
// file may see both.
#include "engine/core/math.h"

namespace mordane::test
{

struct WalkerScene
{
    int shownMeshes = 0;     // active, enabled renderers on active objects
    int viewModelMeshes = 0; // of them, the held weapon's
    float cameraAspect = 0.0f;
    int pointLights = 0;
    int particles = 0;
    Vector3 cameraPosition{0.0f};
    float cameraFieldOfView = 0.0f;
    Vector3 sunForward{0.0f};
    Vector3 nearestLight{0.0f};
    // The minimap area's rect in screen pixels, top-left origin.
    float mapX = 0.0f;
    float mapY = 0.0f;
    float mapSize = 0.0f;
};

// Into the current engine: a camera tagged tags::kMainCamera with the held weapon under it, a sun, a
// row of point lights, meshes of each kind (plus a disabled renderer, one on an inactive object
// and one under an inactive parent), smoke, a player tagged tags::kPlayer facing +Z, an enemy marker
// 30 m ahead, a target marker far to the right, and a HUD canvas with its "Minimap" area.
WalkerScene BuildWalkerScene();

} // namespace mordane::test

/*
 * Builds a fixed little level in the current engine and returns the numbers a walk over it should
 * give. Each group of objects is made first and its expected values are written into the
 * WalkerScene beside it, so a change to an object needs the matching change to its value. Some
 * objects exist to be left out: a disabled renderer, an inactive object and a child of an inactive
 * parent. The returned struct holds plain values, no pointers to the objects.
 */
#include "tests/app/desktop/walker_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "kits/minimap/map_marker.h"

namespace mordane::test
{
namespace
{
// Hands back the renderer rather than the object, so that a caller can set the material, the size
// or the view model flag in the same statement; the object is still reached through gameObject().
MeshRenderer* Mesh(const char* name, MeshKind kind, const Vector3& at, Transform* parent = nullptr)
{
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetPosition(at);
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->mesh = kind;
    return mesh;
}
} // namespace

WalkerScene BuildWalkerScene()
{
    WalkerScene s;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = tags::kMainCamera;
    cam->transform().SetPosition({0.0f, 1.6f, 0.0f});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 70.0f;
    camera->aspect = 16.0f / 9.0f;
    s.cameraAspect = camera->aspect;
    s.cameraPosition = {0.0f, 1.6f, 0.0f};
    s.cameraFieldOfView = 70.0f;
    // Both parts hang under the camera and carry the viewModel flag, which is what the walker's
    // tests count as the held weapon.
    for (const char* part : {"Receiver", "Barrel"})
    {
        Mesh(part, MeshKind::Box, {0.2f, -0.2f, 0.4f}, &cam->transform())->viewModel = true;
    }
    s.viewModelMeshes = 2;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Euler(50.0f, 30.0f, 0.0f));
    sun->AddComponent<Light>()->type = LightType::Directional;
    s.sunForward = sun->transform().forward();
    // Ten flashes, 2 m apart going away from the camera; the walker keeps the nearest eight.
    for (int i = 0; i < 10; ++i)
    {
        GameObject* flash = GameObject::Create("Flash");
        // Made from the farthest to the nearest: i = 0 stands at 4 + 2 * 9 = 22 m, i = 9 at 4 m.
        // Taking the first eight found would therefore miss the nearest two.
        flash->transform().SetPosition({0.0f, 1.6f, 4.0f + 2.0f * static_cast<float>(9 - i)});
        flash->AddComponent<Light>()->type = LightType::Point;
    }
    s.pointLights = 10;
    s.nearestLight = {0.0f, 1.6f, 4.0f};

    Mesh("Wall", MeshKind::Box, {0.0f, 1.0f, 10.0f})->material = MaterialKind::Brick;
    Mesh("Drum", MeshKind::Cylinder, {2.0f, 0.5f, 8.0f});
    Mesh("Ground", MeshKind::Plane, {0.0f, 0.0f, 0.0f})->size = {100.0f, 1.0f, 100.0f};
    Mesh("Window", MeshKind::Box, {-2.0f, 1.5f, 9.0f})->material = MaterialKind::Glass;
    // Wall, drum, ground and window, plus the two weapon parts: six. The meshes made below are not
    // shown and must stay out of this sum.
    s.shownMeshes = 4 + s.viewModelMeshes;

    Mesh("Switched off", MeshKind::Sphere, {0.0f, 1.0f, 5.0f})->SetEnabled(false);
    Mesh("Hidden", MeshKind::Sphere, {1.0f, 1.0f, 5.0f})->gameObject().SetActive(false);
    GameObject* stored = GameObject::Create("Stored");
    Mesh("Stored crate", MeshKind::Box, {0.0f, 0.0f, 0.0f}, &stored->transform());
    // Only the parent is switched off; the crate's own object and renderer stay on, so it is
    // hidden through its parent alone.
    stored->SetActive(false);

    GameObject* smoke = GameObject::Create("Smoke");
    smoke->transform().SetPosition({0.0f, 1.0f, 12.0f});
    auto* particles = smoke->AddComponent<ParticleSystem>();
    particles->additive = false;
    particles->Emit(5);
    // Read back from the system rather than written as 5, so the expected number is what the
    // system really holds.
    s.particles = static_cast<int>(particles->particles().size());

    GameObject* player = GameObject::Create("Player");
    player->tag = tags::kPlayer;
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform().SetPosition({0.0f, 0.0f, 30.0f});
    enemy->AddComponent<MapMarker>(MarkerKind::Enemy);
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({500.0f, 0.0f, 0.0f});
    target->AddComponent<MapMarker>(MarkerKind::Target);
    player->AddComponent<MapMarker>(MarkerKind::Player);

    GameObject* hud = UiBuilder::Panel("HudMenu", "HudMenu");
    Image* map = UiBuilder::AddImage(hud, "Minimap",
                                     Placement::At(Anchor::TopLeft, 20.0f, -20.0f, 200.0f, 200.0f), "circle");
    (void)map;
    s.mapX = 20.0f;
    // The placement's y of -20 goes down from the top-left anchor with y up; in screen pixels with
    // y down the same edge is at +20.
    s.mapY = 20.0f;
    s.mapSize = 200.0f;
    return s;
}

} // namespace mordane::test

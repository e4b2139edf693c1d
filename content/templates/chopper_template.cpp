#include "content/templates/chopper_template.h"

#include "content/templates/template_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/mesh_parts.h"
#include "game/world/rotate_move.h"

namespace mordane
{
namespace
{
using mesh_parts::Mesh;
using mesh_parts::Part;
using mesh_parts::PartLook;

constexpr PartLook kHull{MeshKind::Box, MaterialKind::Camouflage, {0.3f, 0.34f, 0.26f, 1.0f}};
constexpr PartLook kNose{MeshKind::Sphere, MaterialKind::Camouflage, {0.3f, 0.34f, 0.26f, 1.0f}};
constexpr PartLook kBoom{MeshKind::Cylinder, MaterialKind::Metal, {0.28f, 0.31f, 0.24f, 1.0f}};
constexpr PartLook kCanopy{MeshKind::Sphere, MaterialKind::Glass, {0.35f, 0.45f, 0.52f, 0.8f}};
constexpr PartLook kBlade{MeshKind::Box, MaterialKind::Metal, {0.12f, 0.12f, 0.12f, 1.0f}};
constexpr PartLook kSkid{MeshKind::Cylinder, MaterialKind::Metal, {0.18f, 0.18f, 0.18f, 1.0f}};

// Rotor speeds in degrees a second: fast enough to blur into a disc at 60 frames a second.
constexpr float kMainRotorTurn = 1260.0f;
constexpr float kTailRotorTurn = 1800.0f;
constexpr float kLieAlongZ = 90.0f; // a cylinder (along Y) laid along the body
} // namespace

GameObject* BuildChopper()
{
    template_parts::BuildScope scope;
    GameObject* root = GameObject::Create("Chopper");
    Mesh(*root, kHull, {0.0f, 0.0f, 0.0f}, {2.2f, 1.9f, 4.2f});                          // cabin
    Mesh(*root, kNose, {0.0f, -0.1f, 2.1f}, {2.0f, 1.6f, 1.8f});                          // nose
    Mesh(*root, kCanopy, {0.0f, 0.25f, 2.35f}, {1.7f, 1.0f, 1.3f});                       // canopy
    Mesh(*root, kBoom, {0.0f, 0.35f, -4.2f}, {0.55f, 4.6f, 0.55f}, {kLieAlongZ, 0.0f, 0.0f}); // tail boom
    Mesh(*root, kHull, {0.0f, 1.05f, -6.3f}, {0.18f, 1.5f, 0.9f});                        // fin
    Mesh(*root, kHull, {0.0f, 1.05f, 0.0f}, {0.9f, 0.35f, 1.4f});                          // rotor mast
    for (const float x : {-1.05f, 1.05f})
    {
        Mesh(*root, kSkid, {x, -1.35f, 0.3f}, {0.14f, 4.0f, 0.14f}, {kLieAlongZ, 0.0f, 0.0f});
        Mesh(*root, kSkid, {x, -1.1f, 1.2f}, {0.1f, 0.5f, 0.1f});
        Mesh(*root, kSkid, {x, -1.1f, -0.7f}, {0.1f, 0.5f, 0.1f});
    }
    GameObject* rotor = Part(root->transform(), "MainRotor", kBlade, {0.0f, 1.3f, 0.0f}, {0.35f, 0.06f, 10.5f});
    mesh_parts::Mesh(*rotor, kBlade, vec3::zero, {10.5f, 0.06f, 0.35f});
    rotor->AddComponent<Rotate_Move>()->TurnY = kMainRotorTurn;
    GameObject* tail = Part(root->transform(), "TailRotor", kBlade, {0.2f, 1.05f, -6.5f}, {0.05f, 1.9f, 0.2f});
    tail->AddComponent<Rotate_Move>()->TurnX = kTailRotorTurn;
    return root;
}

void RegisterChopperTemplate() { Resources::Register(kChopperPath, BuildChopper); }

} // namespace mordane

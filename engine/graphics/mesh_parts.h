#pragma once
// Bodies put together from built-in meshes: a child carrying one mesh, or one more mesh on the
// object itself. The object templates and the kits' rigs build their looks from these.
#include "engine/core/math.h"
#include "engine/graphics/mesh_renderer.h"

#include <string>

namespace mordane
{

class GameObject;
class Transform;

namespace mesh_parts
{

struct PartLook
{
    MeshKind mesh = MeshKind::Box;
    MaterialKind material = MaterialKind::Plain;
    Color color = Color::White();
};

// A child of `parent`, on its layer, at `position` carrying one mesh of `size`, turned by
// `eulerDegrees`. A view-model part is drawn in the first-person layer and casts no shadow.
GameObject* Part(Transform& parent, const std::string& name, const PartLook& look, const Vector3& position,
                 const Vector3& size, const Vector3& eulerDegrees = vec3::zero, bool viewModel = false);

// A mesh on `object` itself, `offset` from it, so the object's renderers together are its whole
// look.
MeshRenderer* Mesh(GameObject& object, const PartLook& look, const Vector3& offset, const Vector3& size,
                   const Vector3& eulerDegrees = vec3::zero);

} // namespace mesh_parts
} // namespace mordane

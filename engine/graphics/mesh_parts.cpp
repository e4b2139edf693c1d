/*
 * Builds visible shapes by attaching mesh renderers to objects. Part creates a child and places it
 * with its transform, then uses Mesh to add the renderer; Mesh alone places the shape by the
 * renderer's own offset and rotation.
 */
#include "engine/graphics/mesh_parts.h"

#include "engine/core/game_object.h"

namespace mordane::mesh_parts
{

GameObject* Part(Transform& parent, const std::string& name, const PartLook& look, const Vector3& position,
                 const Vector3& size, const Vector3& eulerDegrees, bool viewModel)
{
    GameObject* o = GameObject::Create(name, &parent);
    o->layer = parent.gameObject().layer;
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalRotation(Euler(eulerDegrees));
    // Size goes to the renderer and not to the transform's scale, so anything later parented to
    // this part isn't stretched by it.
    MeshRenderer* mr = Mesh(*o, look, vec3::zero, size);
    mr->viewModel = viewModel;
    mr->castShadows = !viewModel;
    return o;
}

MeshRenderer* Mesh(GameObject& object, const PartLook& look, const Vector3& offset, const Vector3& size,
                   const Vector3& eulerDegrees)
{
    auto* mr = object.AddComponent<MeshRenderer>();
    mr->mesh = look.mesh;
    mr->material = look.material;
    mr->color = look.color;
    mr->offset = offset;
    mr->size = size;
    mr->rotation = Euler(eulerDegrees);
    return mr;
}

} // namespace mordane::mesh_parts

#pragma once
// Small helpers the object templates share: a child with one mesh, and a build scope that makes
// a direct builder call wake its objects together, as Instantiate would.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"

#include <string>

namespace mordane::template_parts
{

// Objects made while it lives wake together when it ends (nested in an outer build, with that).
class BuildScope
{
  public:
    BuildScope() { Engine::Current().BeginBuild(); }
    ~BuildScope() { Engine::Current().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

struct PartLook
{
    MeshKind mesh = MeshKind::Box;
    MaterialKind material = MaterialKind::Plain;
    Color color = Color::White();
};

// A child of `parent` at `position` carrying one mesh of `size`, turned by `eulerDegrees`.
inline GameObject* Part(Transform& parent, const std::string& name, const PartLook& look,
                        const Vector3& position, const Vector3& size,
                        const Vector3& eulerDegrees = vec3::zero, bool viewModel = false)
{
    GameObject* o = GameObject::Create(name, &parent);
    o->layer = parent.gameObject().layer;
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalRotation(Euler(eulerDegrees));
    auto* mr = o->AddComponent<MeshRenderer>();
    mr->mesh = look.mesh;
    mr->material = look.material;
    mr->color = look.color;
    mr->size = size;
    mr->viewModel = viewModel;
    mr->castShadows = !viewModel;
    return o;
}

} // namespace mordane::template_parts

/*
 * Places a mesh relative to its object and turns material names into enum values.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/core/transform.h"

namespace mordane
{

Matrix4 MeshRenderer::ModelMatrix() const
{
    // Read right to left: size, rotation, offset, then the object's world matrix. With size 2 and
    // offset 1, a vertex at x = 0.5 goes to 1, then 2; an object scale of 3 makes it 6.
    return transform().localToWorldMatrix() * glm::translate(Matrix4(1.0f), offset) * glm::mat4_cast(rotation) *
           glm::scale(Matrix4(1.0f), size);
}

// Matching is exact and case-sensitive. An unknown name also returns Plain, so only ok tells it
// from a real "plain".
MaterialKind ParseMaterialKind(const std::string& name, bool& ok)
{
    struct Entry
    {
        const char* name;
        MaterialKind kind;
    };
    static constexpr Entry kNames[] = {
        {"plain", MaterialKind::Plain},           {"concrete", MaterialKind::Concrete}, {"brick", MaterialKind::Brick},
        {"metal", MaterialKind::Metal},           {"sand", MaterialKind::Sand},         {"camouflage", MaterialKind::Camouflage},
        {"wood", MaterialKind::Wood},             {"skin", MaterialKind::Skin},         {"cloth", MaterialKind::Cloth},
        {"glass", MaterialKind::Glass},           {"emissive", MaterialKind::Emissive},
    };
    for (const Entry& e : kNames)
    {
        if (name == e.name)
        {
            ok = true;
            return e.kind;
        }
    }
    ok = false;
    return MaterialKind::Plain;
}

} // namespace mordane

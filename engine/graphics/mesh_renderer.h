#pragma once
// What the renderer draws for an object: a built-in mesh with a material and a tint, in the
// object's world pose (its transform's scale sizes the mesh: a unit box scaled to a wall).
#include "engine/core/component.h"
#include "engine/core/math.h"

#include <string>

namespace mordane
{

enum class MeshKind
{
    Box,      // unit cube centred on the origin
    Sphere,   // diameter 1
    Cylinder, // diameter 1, height 1 (along Y), centred
    Capsule,  // diameter 1, height 2 (along Y), centred
    Plane,    // 1 x 1 in XZ, facing +Y
};

enum class MaterialKind
{
    Plain,
    Concrete,
    Brick,
    Metal,
    Sand,
    Camouflage,
    Wood,
    Skin,
    Cloth,
    Glass,
    Emissive, // unlit: muzzle flashes, tracers, lamps
};

class MeshRenderer : public Component
{
  public:
    MeshKind mesh = MeshKind::Box;
    MaterialKind material = MaterialKind::Plain;
    Color color = Color::White();
    // Local offset, rotation and size of the mesh relative to the object, so one object can
    // carry a shape that does not match its transform (a body part, a barrel on a turret).
    Vector3 offset{0.0f};
    Vector3 size{1.0f};
    Quaternion rotation = IdentityRotation();
    bool castShadows = true;
    // Drawn in the first-person view layer (the held weapon), over the world.
    bool viewModel = false;

    Matrix4 ModelMatrix() const;
};

MaterialKind ParseMaterialKind(const std::string& name, bool& ok);

} // namespace mordane

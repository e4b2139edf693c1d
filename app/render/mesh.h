#pragma once
// The built-in meshes every mesh renderer draws with, made in code: box 1 m on each side, sphere
// 1 m across, cylinder and capsule 1 m across and 2 m tall, plane 10 m square facing +Y, quad 1 m
// square facing -Z; all centred on their origin. The engine's MeshRenderer kinds differ for the
// cylinder (1 m tall) and the plane (1 m square): the scene walker scales those when it maps them.
// Triangles turn counter-clockwise seen from the outside in a right-handed reading
// (cross(b - a, c - a) points out); in our left-handed world that is clockwise on screen, so the
// renderer culls with glFrontFace(GL_CW).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace mordane
{

enum class RenderMesh : std::uint8_t
{
    Box,
    Sphere,
    Cylinder,
    Capsule,
    Plane,
    Quad,
    Count,
};

inline constexpr int kRenderMeshCount = static_cast<int>(RenderMesh::Count);

// "box", "sphere", "cylinder", "capsule", "plane", "quad" (also "cube"); false for others.
bool ParseRenderMesh(std::string_view name, RenderMesh& out);
std::string_view RenderMeshName(RenderMesh kind);

struct MeshVertex
{
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct MeshData
{
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

// `segments` is the number of steps around round meshes (at least 6). 16 keeps people (a capsule
// and a sphere each) cheap to set up in software rendering; smooth normals hide the facets.
MeshData BuildMesh(RenderMesh kind, int segments = 16);

// Radius of the sphere around the origin that holds the whole mesh, for culling.
float MeshBoundingRadius(RenderMesh kind);

// One mesh in GPU memory: its vertex array object reads the shared per-instance buffer too.
class GpuMesh
{
  public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const MeshData& data);
    void Release();
    void Bind() const;
    int indexCount() const { return indexCount_; }
    unsigned vao() const { return vao_; }

  private:
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int indexCount_ = 0;
};

} // namespace mordane

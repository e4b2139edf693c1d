/*
 * Builds the vertex and index lists of the built-in shapes and copies them to the GPU. BuildMesh
 * cleans up the segment count and picks a builder; box and quad are put together from AddQuad,
 * round shapes from AddRevolution and AddDisc, and the plane makes its own grid. These helpers
 * append to a MeshData and offset their indices by the vertices already there, so parts can be
 * combined. GpuMesh then owns the three GL objects for one uploaded mesh, and its calls need a
 * current GL context. Indices are 16 bits wide, which limits a mesh to 65536 vertices.
 */
#include "app/render/mesh.h"

#include <cassert>
#include <cstddef>
#include <epoxy/gl.h>

namespace mordane
{

namespace
{
void AddQuad(MeshData& mesh, const Vector3& center, const Vector3& axisU, const Vector3& axisV,
             const Vector3& normal, float uSize, float vSize)
{
    // Corners at center +- axisU/2 +- axisV/2; winding chosen so the face normal points out.
    const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
    const Vector3 hu = axisU * 0.5f;
    const Vector3 hv = axisV * 0.5f;
    mesh.vertices.push_back({center - hu - hv, normal, {0.0f, 0.0f}});
    mesh.vertices.push_back({center + hu - hv, normal, {uSize, 0.0f}});
    mesh.vertices.push_back({center + hu + hv, normal, {uSize, vSize}});
    mesh.vertices.push_back({center - hu + hv, normal, {0.0f, vSize}});
    // Callers choose the axes for texture direction, not for winding, so the winding is worked out
    // here. For the box's +X face cross(+Z, +Y) is -X, the dot product is -1, and the reversed
    // order is used.
    const bool outward = glm::dot(glm::cross(axisU, axisV), normal) > 0.0f;
    if (outward)
    {
        mesh.indices.insert(mesh.indices.end(),
                            {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                             base, static_cast<std::uint16_t>(base + 2),
                             static_cast<std::uint16_t>(base + 3)});
    }
    else
    {
        mesh.indices.insert(mesh.indices.end(),
                            {base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 1),
                             base, static_cast<std::uint16_t>(base + 3),
                             static_cast<std::uint16_t>(base + 2)});
    }
}

MeshData BuildBox()
{
    // Faces share no vertices: 6 * 4 = 24 instead of 8 corners, because each face needs its own
    // normal and texture coordinates.
    MeshData mesh;
    // U and V run along the face the way a viewer outside reads it, so a brick wall stands upright.
    AddQuad(mesh, {0.5f, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, 1, 1);
    AddQuad(mesh, {-0.5f, 0, 0}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}, 1, 1);
    AddQuad(mesh, {0, 0.5f, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1, 1);
    AddQuad(mesh, {0, -0.5f, 0}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}, 1, 1);
    AddQuad(mesh, {0, 0, 0.5f}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1, 1);
    AddQuad(mesh, {0, 0, -0.5f}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1, 1);
    return mesh;
}

MeshData BuildPlane()
{
    // 10 x 10 cells so point lights and fog are sampled finely enough on big floors.
    MeshData mesh;
    constexpr int kCells = 10;
    constexpr float kSize = 10.0f;
    for (int z = 0; z <= kCells; ++z)
    {
        for (int x = 0; x <= kCells; ++x)
        {
            const float fx = static_cast<float>(x) / kCells;
            const float fz = static_cast<float>(z) / kCells;
            mesh.vertices.push_back({{(fx - 0.5f) * kSize, 0.0f, (fz - 0.5f) * kSize}, {0, 1, 0}, {fx, fz}});
        }
    }
    for (int z = 0; z < kCells; ++z)
    {
        for (int x = 0; x < kCells; ++x)
        {
            // A row holds kCells + 1 = 11 vertices, so the vertex one step along Z is 11 further
            // on. The first cell uses 0, 1, 11 and 12.
            const auto i0 = static_cast<std::uint16_t>(z * (kCells + 1) + x);
            const auto i1 = static_cast<std::uint16_t>(i0 + 1);
            const auto i2 = static_cast<std::uint16_t>(i0 + kCells + 1);
            const auto i3 = static_cast<std::uint16_t>(i2 + 1);
            // cross(+X, +Z) is -Y, so go the other way round to face up.
            mesh.indices.insert(mesh.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
    }
    return mesh;
}

// A surface of revolution around +Y from a profile of (radius, height, normal) rings; `vAt` maps
// each ring to its texture V. Rings run bottom to top.
struct Ring
{
    float radius;
    float y;
    Vector2 normal; // (outward, up) in the profile plane
    float v;
};

// Places each ring's vertices around the Y axis and joins neighbouring rings with two triangles
// per segment. At least two rings are needed for any triangles. Rings must run bottom to top, or
// the faces turn inward.
void AddRevolution(MeshData& mesh, const std::vector<Ring>& rings, int segments)
{
    const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
    for (const Ring& ring : rings)
    {
        // Each ring gets segments + 1 vertices. The first and last share a place but have u = 0
        // and u = 1; with a shared vertex the last segment would squeeze the whole texture in
        // backwards.
        for (int s = 0; s <= segments; ++s)
        {
            const float u = static_cast<float>(s) / segments;
            const float angle = u * 2.0f * kPi;
            const float cx = std::sin(angle);
            const float cz = std::cos(angle);
            // The outward part of the profile normal turns with the angle, while the up part stays
            // as it is.
            const Vector3 n = Normalized({cx * ring.normal.x, ring.normal.y, cz * ring.normal.x});
            mesh.vertices.push_back({{cx * ring.radius, ring.y, cz * ring.radius}, n, {u, ring.v}});
        }
    }
    const int stride = segments + 1;
    // Written as r + 1 < size because size() - 1 would wrap to a huge unsigned value for an empty
    // list.
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
    {
        for (int s = 0; s < segments; ++s)
        {
            const auto a = static_cast<std::uint16_t>(base + r * stride + s);
            const auto b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + stride);
            const auto d = static_cast<std::uint16_t>(c + 1);
            // Angle grows from +Z towards +X: cross(along ring, up) points out.
            mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
        }
    }
}

// A flat fan around a centre vertex. It has its own rim vertices with a straight up or down
// normal, so the edge to a cylinder's side stays sharp in the lighting. The texture coordinates
// fit the circle into the unit square.
void AddDisc(MeshData& mesh, float y, float radius, bool up, int segments)
{
    const auto center = static_cast<std::uint16_t>(mesh.vertices.size());
    const Vector3 n{0, up ? 1.0f : -1.0f, 0};
    mesh.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s)
    {
        const float angle = static_cast<float>(s) / segments * 2.0f * kPi;
        const float cx = std::sin(angle);
        const float cz = std::cos(angle);
        mesh.vertices.push_back({{cx * radius, y, cz * radius}, n, {0.5f + cx * 0.5f, 0.5f + cz * 0.5f}});
    }
    for (int s = 0; s < segments; ++s)
    {
        const auto a = static_cast<std::uint16_t>(center + 1 + s);
        const auto b = static_cast<std::uint16_t>(a + 1);
        // Going from a to b turns from +Z towards +X, which faces up, so the lower disc swaps the
        // two.
        if (up)
        {
            mesh.indices.insert(mesh.indices.end(), {center, a, b});
        }
        else
        {
            mesh.indices.insert(mesh.indices.end(), {center, b, a});
        }
    }
}

MeshData BuildSphere(int segments, float radius, float yBottom, float yTop)
{
    // yBottom/yTop let the capsule reuse the two halves with a gap between them.
    MeshData mesh;
    // Half as many steps from pole to pole as around, since that arc is half a circle: 16 segments
    // give 8 stacks and 9 rings.
    const int stacks = segments / 2;
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks; ++i)
    {
        const float t = static_cast<float>(i) / stacks;
        const float phi = -0.5f * kPi + t * kPi;
        const float r = std::cos(phi) * radius;
        // Rings below the equator move with yBottom, the others with yTop. For a sphere both are 0
        // and nothing moves.
        const float y = std::sin(phi) * radius + (phi < 0.0f ? yBottom : yTop);
        rings.push_back({r, y, {std::cos(phi), std::sin(phi)}, t});
        // With 16 segments this is i = 4, where phi is 0 and the ring was placed at yTop. It is
        // moved down to yBottom and a second one added at yTop, so a capsule has 10 rings.
        if (i * 2 == stacks && yTop != yBottom)
        {
            // Equator twice: the capsule's straight middle joins here.
            rings.back().y = yBottom;
            rings.push_back({r, yTop, {1.0f, 0.0f}, t});
        }
    }
    AddRevolution(mesh, rings, segments);
    return mesh;
}

MeshData BuildCylinder(int segments)
{
    MeshData mesh;
    // Two rings of equal radius with level normals make the side, from y = -1 to 1.
    AddRevolution(mesh, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}}, segments);
    AddDisc(mesh, 1.0f, 0.5f, true, segments);
    AddDisc(mesh, -1.0f, 0.5f, false, segments);
    return mesh;
}

MeshData BuildQuad()
{
    MeshData mesh;
    AddQuad(mesh, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1, 1);
    return mesh;
}
} // namespace

// Both "box" and "cube" give Box, so RenderMeshName turns a parsed "cube" back into "box". On an
// unknown name `out` is left alone.
bool ParseRenderMesh(std::string_view name, RenderMesh& out)
{
    struct Entry
    {
        std::string_view name;
        RenderMesh kind;
    };
    static constexpr Entry kNames[] = {
        {"box", RenderMesh::Box},           {"cube", RenderMesh::Box},        {"sphere", RenderMesh::Sphere},
        {"cylinder", RenderMesh::Cylinder}, {"capsule", RenderMesh::Capsule}, {"plane", RenderMesh::Plane},
        {"quad", RenderMesh::Quad},
    };
    for (const Entry& e : kNames)
    {
        if (e.name == name)
        {
            out = e.kind;
            return true;
        }
    }
    return false;
}

std::string_view RenderMeshName(RenderMesh kind)
{
    // There is no default case, so compilers that check enum switches can point out a newly added
    // kind.
    switch (kind)
    {
    case RenderMesh::Box:
        return "box";
    case RenderMesh::Sphere:
        return "sphere";
    case RenderMesh::Cylinder:
        return "cylinder";
    case RenderMesh::Capsule:
        return "capsule";
    case RenderMesh::Plane:
        return "plane";
    case RenderMesh::Quad:
        return "quad";
    case RenderMesh::Count:
        break;
    }
    return "?";
}

MeshData BuildMesh(RenderMesh kind, int segments)
{
    // Raises small counts to 6 and clears the lowest bit to make the count even, so that halving
    // it for the stacks is exact: 3 becomes 6 and 17 becomes 16.
    segments = std::max(segments, 6) & ~1;
    switch (kind)
    {
    case RenderMesh::Box:
        return BuildBox();
    case RenderMesh::Sphere:
        return BuildSphere(segments, 0.5f, 0.0f, 0.0f);
    case RenderMesh::Cylinder:
        return BuildCylinder(segments);
    case RenderMesh::Capsule:
        return BuildSphere(segments, 0.5f, -0.5f, 0.5f);
    case RenderMesh::Plane:
        return BuildPlane();
    case RenderMesh::Quad:
        return BuildQuad();
    case RenderMesh::Count:
        break;
    }
    // Reached for Count or a value outside the enum. Where asserts are off, the caller gets an
    // empty mesh.
    assert(false && "unknown mesh kind");
    return {};
}

// These numbers repeat the sizes used by the builders above and must change with them. The roots
// are rounded up so that culling does not drop a mesh whose corner is still visible: the plane's 5
// * sqrt(2) = 7.07107 becomes 7.0711.
float MeshBoundingRadius(RenderMesh kind)
{
    switch (kind)
    {
    case RenderMesh::Box:
        return 0.8661f; // half the space diagonal
    case RenderMesh::Sphere:
        return 0.5f;
    case RenderMesh::Cylinder:
        return 1.1181f; // sqrt(0.5^2 + 1^2)
    case RenderMesh::Capsule:
        return 1.0f;
    case RenderMesh::Plane:
        return 7.0711f;
    case RenderMesh::Quad:
        return 0.7072f;
    case RenderMesh::Count:
        break;
    }
    return 1.0f;
}

// Makes GL calls if a mesh is still loaded, so destroy or Release it while the context is alive.
GpuMesh::~GpuMesh()
{
    Release();
}

void GpuMesh::Release()
{
    // The vertex array name stands for all three objects, as Upload creates them together. Setting
    // the names to 0 makes a second call do nothing.
    if (vao_ != 0)
    {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        vao_ = vertexBuffer_ = indexBuffer_ = 0;
    }
}

void GpuMesh::Upload(const MeshData& data)
{
    // Frees the earlier objects first, so uploading again replaces the mesh without leaking them.
    Release();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Must come before the buffer setup: the vertex array records the index buffer binding and,
    // for each attribute, the array buffer bound at the time of the pointer call.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(MeshVertex));
    // Locations 0, 1 and 2 carry position, normal and uv, and vertex shaders must read them from
    // the same places.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // Unbound so that a later index buffer binding elsewhere does not change this mesh's vertex
    // array.
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(data.indices.size());
}

void GpuMesh::Bind() const
{
    // Before the first Upload and after Release the name is 0, so this binds no vertex array.
    glBindVertexArray(vao_);
}

} // namespace mordane

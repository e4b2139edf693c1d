/*
 * Builds a frame's matrices, axes and frustum planes from a camera, then tests spheres against
 * those planes. The planes are read off the combined clip matrix and scaled to unit normals, which
 * the sphere test relies on.
 */
#include "app/render/render_view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace mordane
{

RenderView RenderView::FromCamera(const CameraDesc& camera, float aspect)
{
    RenderView v;
    const Matrix4 rotation = glm::mat4_cast(camera.rotation);
    v.right = Vector3(rotation[0]);
    v.up = Vector3(rotation[1]);
    v.forward = Vector3(rotation[2]);
    v.position = camera.position;
    Matrix4 world = rotation;
    world[3] = Vector4(camera.position, 1.0f);
    v.view = glm::inverse(world);
    // Near stays above zero and far beyond it, or the projection would divide by zero.
    const float nearClip = std::max(camera.nearClip, 1e-3f);
    const float farClip = std::max(camera.farClip, nearClip + 1e-2f);
    v.farClip = farClip;
    v.projection = glm::perspectiveLH_NO(glm::radians(Clamp(camera.fovY, 1.0f, 179.0f)),
                                         std::max(aspect, 1e-3f), nearClip, farClip);
    v.viewProjection = v.projection * v.view;
    v.inverseViewProjection = glm::inverse(v.viewProjection);
    // Rows of the clip matrix give the planes (glm stores columns: m[column][row]).
    const Matrix4& m = v.viewProjection;
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 r3 = row(3);
    // Inside means -w <= x, y, z <= w, so each bound is row 3 plus or minus another.
    v.planes = {r3 + row(0), r3 - row(0), r3 + row(1), r3 - row(1), r3 + row(2), r3 - row(2)};
    for (Vector4& p : v.planes)
    {
        p /= glm::length(Vector3(p));
    }
    return v;
}

bool RenderView::SphereVisible(const Vector3& center, float radius) const
{
    for (const Vector4& p : planes)
    {
        // With radius 2, a centre 1.5 outside a plane passes and one 2.5 outside fails.
        if (glm::dot(Vector3(p), center) + p.w < -radius)
        {
            return false;
        }
    }
    return true;
}

} // namespace mordane

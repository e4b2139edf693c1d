#pragma once
// The camera of one frame in the forms the passes need: matrices, axes and frustum planes.
#include <array>

#include "app/render/frame_desc.h"

namespace mordane
{

// A part of the scene in fractions of its size, from its lower left corner.
struct SceneRect
{
    float x0 = 0.0f, y0 = 0.0f, x1 = 1.0f, y1 = 1.0f;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

struct RenderView
{
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    Matrix4 inverseViewProjection{1.0f};
    Vector3 position{0.0f};
    Vector3 right{1.0f, 0.0f, 0.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    float farClip = 1000.0f;         // distance along the view of the far plane
    std::array<Vector4, 6> planes{}; // inside where dot(plane.xyz, p) + plane.w >= 0

    // Left-handed: the camera looks along its +Z; aspect is width / height of the drawable.
    static RenderView FromCamera(const CameraDesc& camera, float aspect);
    bool SphereVisible(const Vector3& center, float radius) const;
};

} // namespace mordane

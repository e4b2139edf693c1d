#include "engine/graphics/camera.h"

#include "engine/core/engine.h"

#include "engine/core/game_object.h"
#include "engine/core/tags.h"

namespace mordane
{

Camera* Camera::main()
{
    // Asked many times a frame (every tracer, every effect): no list is made, and the search stops
    // at the first match.
    Camera* found = nullptr;
    Engine::Current().FirstObject(
        [&found](const GameObject& o)
        {
            if (!o.activeInHierarchy() || o.tag != tags::kMainCamera)
            {
                return false;
            }
            Camera* c = o.GetComponent<Camera>();
            found = c != nullptr && c->enabled() ? c : nullptr;
            return found != nullptr;
        });
    return found;
}

Matrix4 Camera::ViewMatrix() const
{
    // The world is +Z forward (left-handed): look along forward with +Y up.
    const Transform& t = transform();
    const Vector3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Matrix4 Camera::ProjectionMatrix(float windowAspect) const
{
    const float a = aspect > 0.0f ? aspect : windowAspect;
    // The NO variant maps depth to -1..1, the OpenGL clip range.
    return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, a, nearClipPlane, farClipPlane);
}

} // namespace mordane

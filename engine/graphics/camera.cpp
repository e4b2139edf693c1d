#include "engine/graphics/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/tags.h"

namespace mordane
{

Camera* Camera::main()
{
    for (GameObject* o : GameObject::FindGameObjectsWithTag(tags::kMainCamera))
    {
        if (Camera* c = o->GetComponent<Camera>(); c != nullptr && c->enabled())
        {
            return c;
        }
    }
    return nullptr;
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
    return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, a, nearClipPlane, farClipPlane);
}

} // namespace mordane

#include "kits/fps/camera_rig.h"

#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"

namespace mordane
{

CameraRig* CameraRig::Main()
{
    GameObject* cam = GameObject::FindWithTag(tags::kMainCamera);
    return cam != nullptr ? cam->GetComponent<CameraRig>() : nullptr;
}

void CameraRig::Awake()
{
    if (Camera* cam = GetComponent<Camera>())
    {
        cam->fieldOfView = defaultFieldOfView;
    }
}

void CameraRig::LateUpdate()
{
    Camera* cam = GetComponent<Camera>();
    if (cam == nullptr)
    {
        return;
    }
    // Real time, so leaving the aim while paused does not leave the view zoomed.
    cam->fieldOfView =
        MoveTowards(cam->fieldOfView, targetFieldOfView(), zoomDegreesPerSecond * Time::unscaledDeltaTime);
}

} // namespace mordane

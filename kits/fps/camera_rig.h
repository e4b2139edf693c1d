#pragma once
// The main camera's controller (tag tags::kMainCamera; its parent is the camera rig object that the
// motor pitches). Others reach the player through it: the explodable targets, the rewarded video
// and the grenade shop read `playerObj` and `weaponObj`. It also eases the field of view towards
// what the weapon in hand asks for while aiming.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace mordane
{

class GameObject;

class CameraRig : public Component
{
  public:
    Handle<GameObject> playerObj;
    Handle<GameObject> weaponObj; // "FPS Weapons", the object with the WeaponRack
    float defaultFieldOfView = 65.0f;
    float zoomDegreesPerSecond = 240.0f;

    // The rig of the camera tagged tags::kMainCamera, or nullptr.
    static CameraRig* Main();

    // A weapon asks for a narrower view while aimed; 0 returns to the default.
    void SetZoom(float fieldOfView) { zoomFieldOfView_ = fieldOfView; }
    float targetFieldOfView() const
    {
        return zoomFieldOfView_ > 0.0f ? zoomFieldOfView_ : defaultFieldOfView;
    }

    void Awake() override;
    void LateUpdate() override;

  private:
    float zoomFieldOfView_ = 0.0f;
};

} // namespace mordane

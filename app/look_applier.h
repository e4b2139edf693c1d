#pragma once
// Puts the player's look settings (sensitivity, invert-Y, field of view) on the player and the
// main camera of whatever scene is up, each frame before the game's own, so a level that starts
// and a change in the settings panel both take them at once. A change the game made to the
// player or the camera itself since the last frame is taken into the settings instead.
#include "app/desktop/desktop_settings.h"
#include "engine/core/handle.h"

namespace mordane
{

class CameraRig;
class FirstPersonMotor;

class LookApplier
{
  public:
    // True when `settings` took a change the game made (the caller keeps the settings then).
    bool Apply(DesktopSettings& settings);

  private:
    Handle<FirstPersonMotor> motor_; // what the look settings were last put on
    Handle<CameraRig> rig_;
    float sensitivity_ = 0.0f;
    bool invertY_ = false;
    float fieldOfView_ = 0.0f;
};

} // namespace mordane

/*
 * Keeps the look settings and the live player and camera in agreement, in both directions. Each
 * pass compares the live values with those written on the pass before: a difference on the same
 * object is a change to take into the settings, and afterwards the settings are written to the
 * object and remembered for the next pass.
 */
#include "app/look_applier.h"

#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "kits/arms/look_rotator.h"
#include "kits/fps/camera_rig.h"
#include "kits/fps/first_person_motor.h"

namespace mordane
{

bool LookApplier::Apply(DesktopSettings& settings)
{
    bool taken = false;
    FirstPersonMotor* motor = nullptr;
    if (GameObject* player = GameObject::FindWithTag(tags::kPlayer))
    {
        motor = player->GetComponent<FirstPersonMotor>();
        // The training ground's player looks through the arms kit's rotator, with the same settings.
        if (auto* look = player->GetComponent<LookRotator>())
        {
            look->sensitivity = settings.sensitivity;
            look->invertY = settings.invertY;
        }
    }
    if (motor != nullptr)
    {
        // A motor not seen on the last pass brings its own starting values, which must not replace
        // the player's settings, so it is only written to.
        if (motor_ == motor && (motor->sensitivity != sensitivity_ || motor->invertY != invertY_))
        {
            // An out-of-range sensitivity is not taken, and the write below puts the old one back.
            if (motor->sensitivity > 0.0f && motor->sensitivity <= DesktopSettings::kMaxSensitivity)
            {
                settings.sensitivity = motor->sensitivity;
            }
            settings.invertY = motor->invertY;
            taken = true;
        }
        motor->sensitivity = sensitivity_ = settings.sensitivity;
        motor->invertY = invertY_ = settings.invertY;
    }
    motor_ = Handle<FirstPersonMotor>(motor);
    // The rig eases the camera back to its default view after an aim: that default is the player's.
    CameraRig* rig = CameraRig::Main();
    if (rig != nullptr)
    {
        if (rig_ == rig && rig->defaultFieldOfView != fieldOfView_)
        {
            settings.fieldOfView = Clamp(rig->defaultFieldOfView, DesktopSettings::kMinFieldOfView,
                                         DesktopSettings::kMaxFieldOfView);
            taken = true;
        }
        rig->defaultFieldOfView = fieldOfView_ = settings.fieldOfView;
    }
    rig_ = Handle<CameraRig>(rig);
    return taken;
}

} // namespace mordane

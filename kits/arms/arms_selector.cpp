/*
 * Holds a list of guns, shows one at a time and fires it with a ray along the view. Each running
 * frame reads the buttons first, which may switch or fire, then puts out an expired muzzle flash,
 * then places the model. Two shares from 0 to 1 drive the placing: how far the gun is lowered,
 * which also blocks firing, and how much kick is left. Awake must run first, since it records the
 * rest positions that all placing starts from.
 */
#include "kits/arms/arms_selector.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/light.h"
#include "engine/graphics/particle_system.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/input/key_code.h"
#include "engine/physics/collider.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "kits/arms/recoil_camera.h"
#include "kits/arms/shot_receiver.h"

#include <algorithm>

namespace mordane
{
namespace
{
// Below this share the gun is up enough to shoot.
constexpr float kReadyShare = 0.15f;
// A single shot adds 0.6 of kick, which takes 1.5 s to fade; a full kick of 1 takes 2.5 s.
constexpr float kKickRecoverPerSecond = 0.4f;
constexpr KeyCode kNumberKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};

// Switching off darkens the light only; particles already started are left to run. A gun without a
// flash object is accepted.
void LightFlash(GameObject* flash, bool on)
{
    if (flash == nullptr)
    {
        return;
    }
    if (on)
    {
        if (auto* ps = flash->GetComponent<ParticleSystem>())
        {
            ps->Play();
        }
    }
    if (auto* light = flash->GetComponent<Light>())
    {
        light->SetEnabled(on);
    }
}
} // namespace

// rests_ gets one entry per gun, even for a gun without a model, because both lists are read with
// the same index. That holds only while guns keeps this size and order.
void ArmsSelector::Awake()
{
    current = guns.empty() ? 0 : Clamp(current, 0, static_cast<int>(guns.size()) - 1);
    rests_.clear();
    for (std::size_t i = 0; i < guns.size(); ++i)
    {
        Transform* model = guns[i].model.Get();
        rests_.push_back(model != nullptr ? model->localPosition() : vec3::zero);
        if (model != nullptr)
        {
            model->gameObject().SetActive(static_cast<int>(i) == current);
        }
        LightFlash(guns[i].muzzleFlash.Get(), false);
    }
    PlaceModels(0.0f);
}

void ArmsSelector::Update()
{
    const float dt = Time::deltaTime;
    if (dt <= 0.0f)
    {
        return; // paused: no switching, no firing
    }
    ReadButtons();
    // A negative time means no flash is pending. Every gun is darkened, so it does not matter
    // which one fired.
    if (flashOffTime_ >= 0.0f && Time::time >= flashOffTime_)
    {
        flashOffTime_ = -1.0f;
        for (ArmsGun& gun : guns)
        {
            LightFlash(gun.muzzleFlash.Get(), false);
        }
    }
    PlaceModels(dt);
}

// Ignores an index out of range, and the gun already held, so pressing its key again does not
// lower it. nextShotTime_ carries over: the wait after the last shot also holds for the new gun.
void ArmsSelector::Select(int index)
{
    if (index < 0 || index >= static_cast<int>(guns.size()) || index == current)
    {
        return;
    }
    if (Transform* old = guns[static_cast<std::size_t>(current)].model.Get())
    {
        old->gameObject().SetActive(false);
    }
    LightFlash(guns[static_cast<std::size_t>(current)].muzzleFlash.Get(), false);
    current = index;
    if (Transform* now = guns[static_cast<std::size_t>(current)].model.Get())
    {
        now->gameObject().SetActive(true);
    }
    // The new gun comes up from out of sight before it can fire.
    lowered_ = 1.0f;
    kick_ = 0.0f;
    // No time passes here; this only puts the new model at its lowered place at once, so it is not
    // seen at rest first.
    PlaceModels(0.0f);
}

// True means a shot went off, hit or miss; false means the gun was not ready or its wait was not
// over.
bool ArmsSelector::Fire()
{
    if (!Ready() || Time::time < nextShotTime_)
    {
        return false;
    }
    ArmsGun& gun = guns[static_cast<std::size_t>(current)];
    nextShotTime_ = Time::time + gun.secondsBetweenShots;
    ++shotsFired_;
    if (AudioSource* source = audioSource.Get())
    {
        source->PlayOneShot(gun.shotSound);
    }
    LightFlash(gun.muzzleFlash.Get(), true);
    flashOffTime_ = Time::time + kMuzzleFlashSeconds;
    kick_ = std::min(1.0f, kick_ + 0.6f);

    // The shot goes where the view was; the kick it gives the view comes after.
    const Transform* from = aim ? aim.Get() : &transform();
    const Vector3 origin = from->position();
    const Vector3 direction = from->forward();
    if (RecoilCamera* recoil = recoilCamera.Get())
    {
        recoil->dorecoil(gun.recoil);
    }
    // Targets knocked down this frame have moved since the last physics step.
    Physics::SyncTransforms();
    RaycastHit hit;
    // Triggers do not stop the shot, and a hit without a collider counts as a miss.
    if (!Physics::Raycast(origin, direction, hit, gun.range, shotMask, QueryTriggerInteraction::Ignore) ||
        hit.collider == nullptr)
    {
        return true;
    }
    // Counts anything struck, walls included, not just targets.
    ++shotsHit_;
    if (Rigidbody* body = hit.rigidbody)
    {
        body->AddForceAtPosition(direction * gun.push, hit.point, ForceMode::Impulse);
    }
    if (impactSound)
    {
        AudioSource::PlayClipAtPoint(impactSound, hit.point);
    }
    // The search goes up the parents, so a collider on a child part can report to a receiver on
    // the object above it.
    if (auto* receiver = hit.collider->gameObject().GetComponentInParent<ShotReceiver>())
    {
        receiver->TakeShot(gun.damage, hit.point, direction);
    }
    return true;
}

void ArmsSelector::ReadButtons()
{
    if (Input::GetButtonDown(input_names::kNextWeapon) && !guns.empty())
    {
        Select((current + 1) % static_cast<int>(guns.size()));
    }
    else if (Input::GetButtonDown(input_names::kPreviousWeapon) && !guns.empty())
    {
        const int count = static_cast<int>(guns.size());
        // Adding count keeps the sum from going negative: with 3 guns, from 0 it gives (0 + 3 - 1)
        // % 3 = 2. In C++ -1 % 3 is -1, which Select would ignore.
        Select((current + count - 1) % count);
    }
    for (int i = 0; i < static_cast<int>(std::size(kNumberKeys)); ++i)
    {
        if (Input::GetKeyDown(kNumberKeys[i]))
        {
            // Keys beyond the last gun fall out in Select's range check.
            Select(i);
        }
    }
    if (guns.empty())
    {
        return;
    }
    const bool automatic = guns[static_cast<std::size_t>(current)].automatic;
    // An automatic gun asks to fire on every frame the button is held; Fire's own wait sets the
    // real rate.
    if (automatic ? Input::GetButton(input_names::kFire1) : Input::GetButtonDown(input_names::kFire1))
    {
        Fire();
    }
}

void ArmsSelector::PlaceModels(float dt)
{
    lowered_ = MoveTowards(lowered_, hideweapons ? 1.0f : 0.0f, lowerPerSecond * dt);
    kick_ = MoveTowards(kick_, 0.0f, kKickRecoverPerSecond * dt);
    if (current < 0 || current >= static_cast<int>(guns.size()))
    {
        return;
    }
    if (Transform* model = guns[static_cast<std::size_t>(current)].model.Get())
    {
        // Eased, so the gun leaves and comes back smoothly rather than at a steady slide.
        const float share = lowered_ * lowered_ * (3.0f - 2.0f * lowered_);
        const Vector3 rest = rests_[static_cast<std::size_t>(current)];
        // Offsets start from the stored rest, not the present position, so they never add up over
        // frames. At the firing limit of 0.15 the eased share is about 0.06, so the gun is almost
        // fully up.
        model->SetLocalPosition(rest + Vector3(0.0f, -hiddenDropMetres * share, -kickBackMetres * kick_));
    }
}

// hideweapons blocks firing at once, while the model is still on its way down.
bool ArmsSelector::Ready() const
{
    return !guns.empty() && !hideweapons && lowered_ <= kReadyShare && isActiveAndEnabled();
}

} // namespace mordane

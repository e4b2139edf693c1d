/*
 * Runs one weapon in hand: trigger, aim and reload input, the rays or the throw a shot makes, what
 * a hit does, and the pose of the model. Once the rack says the weapon is ready, Update passes the
 * trigger to Fire, which spends a round and casts rays through FireRays; that hands a hit to
 * ProcessHit or, for a launcher, to Blast. Loaded rounds sit in bulletsLeft and the reserve in
 * ammo, with ReloadSequence moving them across. Grenades use ammo alone and go through the rack,
 * which calls Throw back.
 */
#include "kits/fps/weapon_unit.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/particle_system.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody.h"
#include "kits/fps/breakable_prop.h"
#include "kits/fps/camera_rig.h"
#include "kits/fps/falling_prop.h"
#include "kits/fps/first_person_motor.h"
#include "kits/fps/fps_hooks.h"
#include "kits/fps/impact_effects.h"
#include "kits/fps/kit_explosive.h"
#include "kits/fps/npc_body_part.h"
#include "kits/fps/npc_damage_receiver.h"
#include "kits/fps/shot_feedback.h"
#include "kits/fps/thrown_grenade.h"
#include "kits/fps/weapon_rack.h"

#include <algorithm>
#include <cmath>

namespace mordane
{
namespace
{
// Shots pass through the player's own capsule and anything set to ignore rays.
constexpr LayerMask kShotMask = kDefaultRaycastLayers & ~LayerBit(layers::kPlayer);
constexpr float kLowerDropMetres = 0.35f;
constexpr float kLowerTiltDegrees = 35.0f;
constexpr float kThrowLiftMetresPerSecond = 3.0f;
constexpr float kThrowStartMetres = 0.7f;

ClipPtr ShotClipFor(const std::string& kind)
{
    const char* name = nullptr;
    if (kind == weapon_kinds::kPistol)
    {
        name = clips::kShotPistol;
    }
    else if (kind == weapon_kinds::kSmg)
    {
        name = clips::kShotSmg;
    }
    else if (kind == weapon_kinds::kRifle)
    {
        name = clips::kShotRifle;
    }
    else if (kind == weapon_kinds::kShotgun)
    {
        name = clips::kShotShotgun;
    }
    else if (kind == weapon_kinds::kSniper)
    {
        name = clips::kShotSniper;
    }
    else if (kind == weapon_kinds::kLmg)
    {
        name = clips::kShotLmg;
    }
    else if (kind == weapon_kinds::kLauncher)
    {
        name = clips::kShotLauncher;
    }
    // Melee, grenade and unknown kinds have no clip here; PlaySound ignores the null.
    return name != nullptr ? AudioClips::Get(name) : nullptr;
}

// A direction inside a cone of `halfAngleDegrees` around `forward`, denser towards the middle.
Vector3 Scatter(const Transform& aim, float halfAngleDegrees)
{
    if (halfAngleDegrees <= 0.0f)
    {
        return aim.forward();
    }
    // The square root spreads directions evenly over the cone's area: a random value of 0.25 gives
    // half the angle, so a quarter of the rays fall in the inner half, which holds a quarter of
    // the area.
    const float r = halfAngleDegrees * std::sqrt(Random::value());
    const float a = Random::Range(0.0f, 2.0f * kPi);
    return Normalized(aim.rotation() * Euler(r * std::sin(a), r * std::cos(a), 0.0f) * vec3::forward);
}
} // namespace

void WeaponUnit::Awake()
{
    if (!audioSource)
    {
        audioSource = GetComponent<AudioSource>();
        if (!audioSource)
        {
            audioSource = gameObject().AddComponent<AudioSource>();
        }
    }
    if (!shotSound)
    {
        // The kind is read here once, so stats must be filled in before Awake for the shot to get
        // its sound; a clip wired beforehand is kept.
        shotSound = ShotClipFor(stats.weaponKind);
    }
    if (!reloadSound && !isMelee() && !isGrenade())
    {
        reloadSound = AudioClips::Get(clips::kReload);
    }
    if (!emptySound && !isMelee() && !isGrenade())
    {
        emptySound = AudioClips::Get(clips::kEmpty);
    }
    if (auto* light = muzzleFlash ? muzzleFlash->GetComponent<Light>() : nullptr)
    {
        light->SetEnabled(false);
    }
}

void WeaponUnit::OnEnable()
{
    PlaceViewModel();
}

void WeaponUnit::OnDisable()
{
    // Put away mid-reload: the rounds stay where they were.
    reloading_ = false;
    if (aiming_)
    {
        aiming_ = false;
        if (CameraRig* cam = CameraRig::Main())
        {
            cam->SetZoom(0.0f);
        }
    }
    aimShare_ = 0.0f;
    kick_ = 0.0f;
}

void WeaponUnit::Update()
{
    // A time of -1 means no flash is waiting to be put out. This stands ahead of the ready check,
    // so the light still goes out while a switch is under way.
    if (flashOffTime_ >= 0.0f && Time::time >= flashOffTime_)
    {
        flashOffTime_ = -1.0f;
        if (GameObject* flash = muzzleFlash.Get())
        {
            if (auto* light = flash->GetComponent<Light>())
            {
                light->SetEnabled(false);
            }
        }
    }
    if (Time::timeScale <= 0.0f)
    {
        return;
    }
    const float dt = Time::deltaTime;
    WeaponRack* holder = rack();
    const bool ready = holder == nullptr || holder->ready();

    const bool wantAim =
        ready && !reloading_ && !isMelee() && !isGrenade() && Input::GetButton(input_names::kFire2);
    // The camera is told only when aiming starts or stops, including when a reload or a switch
    // breaks it off; 0 ends the zoom.
    if (wantAim != aiming_)
    {
        aiming_ = wantAim;
        if (CameraRig* cam = CameraRig::Main())
        {
            cam->SetZoom(aiming_ ? aimFieldOfView : 0.0f);
        }
    }
    aimShare_ = MoveTowards(aimShare_, aiming_ ? 1.0f : 0.0f, kAimMovePerSecond * dt);
    kick_ = MoveTowards(kick_, 0.0f, kKickRecoverPerSecond * dt);
    PlaceViewModel();

    if (!ready)
    {
        return;
    }
    const bool trigger =
        stats.automatic ? Input::GetButton(input_names::kFire1) : Input::GetButtonDown(input_names::kFire1);
    if (trigger)
    {
        Fire();
    }
    if (Input::GetButtonDown(input_names::kReload))
    {
        Reload();
    }
    if (!reloading_ && !isMelee() && !isGrenade() && bulletsLeft <= 0 && ammo > 0)
    {
        Reload();
    }
}

bool WeaponUnit::Fire()
{
    if (isGrenade())
    {
        if (WeaponRack* holder = rack())
        {
            // The rack lowers the weapon first and calls Throw itself after the windup, so true
            // here means the throw has begun, not that a grenade has left.
            return holder->ThrowGrenade();
        }
        return Throw() != nullptr;
    }
    if (reloading_ || Time::time < nextFireTime_)
    {
        return false;
    }
    if (isMelee())
    {
        // Seconds until the next swing: a rate of 4 gives 0.25 s. The floor of 0.01 avoids
        // dividing by zero and limits the wait to 100 s.
        nextFireTime_ = Time::time + 1.0f / std::max(stats.fireRate, 0.01f);
        Kick();
        FireRays(stats.damage, 1);
        return true;
    }
    if (bulletsLeft <= 0)
    {
        if (ammo > 0)
        {
            Reload();
        }
        else if (Time::time >= nextEmptyClickTime_)
        {
            // Held on an empty automatic it clicks now and then, not every frame.
            PlaySound(emptySound);
            nextEmptyClickTime_ = Time::time + kEmptyClickGapSeconds;
        }
        return false;
    }
    bulletsLeft -= 1;
    nextFireTime_ = Time::time + 1.0f / std::max(stats.fireRate, 0.01f);
    PlaySound(shotSound);
    ShowMuzzleFlash();
    Kick();
    FpsHooks::Get().shotFired.Call(aimTransform()->position(), kShotHeardMetres);
    ShotFeedback& shots = ShotFeedback::Get();
    // Comparing the hit count before and after turns many pellets into one landed shot: 5 of 8
    // pellets hitting someone adds 5 to hits but 1 to shotsLanded. Melee returns earlier and adds
    // no shot.
    const int hitsBefore = shots.hits;
    FireRays(stats.damage, std::max(1, stats.projectileCount));
    shots.Shot(shots.hits > hitsBefore);
    return true;
}

bool WeaponUnit::Reload()
{
    if (reloading_ || isMelee() || isGrenade() || ammo <= 0 || bulletsLeft >= stats.bulletsPerClip ||
        !isActiveAndEnabled())
    {
        return false;
    }
    StartCoroutine(ReloadSequence());
    return true;
}

Coroutine WeaponUnit::ReloadSequence()
{
    reloading_ = true;
    PlaySound(reloadSound);
    co_await WaitForSeconds{stats.reloadTime};
    // Counted after the wait, so a reload cut short has moved nothing. With a clip of 30, 12 left
    // and 10 in reserve, 18 are wanted and 10 taken, leaving 22 and 0.
    const int wanted = std::max(0, stats.bulletsPerClip - bulletsLeft);
    const int taken = std::min(wanted, ammo);
    ammo -= taken;
    bulletsLeft += taken;
    reloading_ = false;
}

GameObject* WeaponUnit::Throw()
{
    if (ammo <= 0)
    {
        return nullptr;
    }
    ammo -= 1;
    nextFireTime_ = Time::time + 1.0f / std::max(stats.fireRate, 0.01f);
    const Transform* aim = aimTransform();
    const Vector3 forward = aim->forward();
    const Vector3 start = aim->position() + forward * kThrowStartMetres;
    Vector3 velocity = forward * throwSpeed + vec3::up * kThrowLiftMetresPerSecond;
    if (auto* motor = transform().root()->gameObject().GetComponent<FirstPersonMotor>())
    {
        // A throw on the run carries the runner's speed as well.
        velocity += motor->velocity();
    }
    return ThrownGrenade::Spawn(start, velocity, fuseSeconds, stats.damage, blastRadius, owner());
}

void WeaponUnit::FireRays(float shotDamage, int rays)
{
    const Transform* aim = aimTransform();
    // Rays start at the aim transform, normally a camera, and not at the muzzle, so they go where
    // the view points.
    const Vector3 origin = aim->position();
    const float reach = stats.range > 0.0f ? stats.range : 1.0f;
    for (int i = 0; i < rays; ++i)
    {
        const Vector3 dir = isMelee() ? aim->forward() : Scatter(*aim, currentSpread());
        RaycastHit hit;
        if (!Physics::Raycast(origin, dir, hit, reach, kShotMask, QueryTriggerInteraction::Ignore))
        {
            continue;
        }
        if (isLauncher())
        {
            // Lift the burst 0.1 m off the surface so it does not start inside it. A round that
            // meets nothing within reach makes no blast.
            Blast(hit.point + hit.normal * 0.1f);
        }
        else
        {
            ProcessHit(hit, dir, shotDamage);
        }
    }
}

void WeaponUnit::ProcessHit(const RaycastHit& hit, const Vector3& direction, float shotDamage)
{
    if (hit.collider == nullptr)
    {
        return;
    }
    GameObject& target = hit.collider->gameObject();
    Transform* shooter = owner();
    const Vector3 shooterPos = shooter != nullptr ? shooter->position() : hit.point - direction;
    if (target.layer == layers::kNpcDamage)
    {
        NpcDamageReceiver* victim = target.GetComponentInParent<NpcDamageReceiver>();
        // Read before the damage lands: a hit on someone already dead is not recorded, and one
        // that turns npcDead() true counts as the kill.
        const bool wasDead = victim != nullptr && victim->npcDead();
        if (auto* part = target.GetComponent<NpcBodyPart>())
        {
            part->ApplyDamage(shotDamage, direction, shooterPos, shooter, true, false);
        }
        else if (auto* receiver = target.GetComponentInParent<NpcDamageReceiver>())
        {
            receiver->TakeNpcDamage(shotDamage, direction, shooterPos, shooter, true, false, nullptr, 0.0f);
        }
        if (victim != nullptr && !wasDead)
        {
            ShotFeedback::Get().Record(Time::time, victim->npcDead());
        }
    }
    else if (target.layer == layers::kDefault)
    {
        if (auto* breakable = target.GetComponent<BreakableProp>())
        {
            breakable->ApplyDamage(shotDamage);
        }
        else if (auto* explosive = target.GetComponent<KitExplosive>())
        {
            explosive->ApplyDamage(shotDamage);
        }
        else
        {
            // Breakables and explosives deal with the hit themselves. Falling props take the
            // damage and still reach the hook, like other default-layer objects.
            if (auto* falling = target.GetComponent<FallingProp>())
            {
                falling->ApplyDamage(shotDamage);
            }
            FpsHooks::Get().shotHitDefaultLayer.Call(target, shotDamage);
        }
    }
    lastHitTime = Time::time;

    if (ImpactEffects* fx = ImpactEffects::Find())
    {
        fx->BulletImpact(hit.point, hit.normal, ImpactEffects::SurfaceOf(target));
    }
    // Each ray pushes separately, so a shotgun's pellets add up on a loose body; kinematic bodies
    // are left alone.
    if (Rigidbody* body = hit.collider->attachedRigidbody(); body != nullptr && !body->isKinematic())
    {
        body->AddForceAtPosition(direction * hitForce, hit.point, ForceMode::Impulse);
    }
}

void WeaponUnit::Blast(const Vector3& point)
{
    ThrownGrenade::Burst(point, stats.damage, blastRadius, owner());
}

void WeaponUnit::ShowMuzzleFlash()
{
    GameObject* flash = muzzleFlash.Get();
    if (flash == nullptr)
    {
        return;
    }
    for (ParticleSystem* ps : flash->GetComponentsInChildren<ParticleSystem>())
    {
        ps->Play();
    }
    if (auto* light = flash->GetComponent<Light>())
    {
        light->SetEnabled(true);
    }
    flashOffTime_ = Time::time + kMuzzleFlashSeconds;
}

void WeaponUnit::Kick()
{
    // A gun's kick builds by 0.5 a shot and is capped at 1, so a second quick shot comes close to
    // full; a melee swing uses the whole range at once.
    kick_ = std::min(1.0f, kick_ + (isMelee() ? 1.0f : 0.5f));
    if (isMelee())
    {
        return;
    }
    if (auto* motor = transform().root()->gameObject().GetComponent<FirstPersonMotor>())
    {
        motor->AddRecoil(aiming_ ? recoilDegrees * 0.5f : recoilDegrees);
    }
}

void WeaponUnit::PlaySound(const ClipPtr& clip)
{
    if (clip == nullptr)
    {
        return;
    }
    if (AudioSource* source = audioSource.Get())
    {
        source->PlayOneShot(clip);
    }
}

void WeaponUnit::SetLowered(float share)
{
    // The rack's sequences can overshoot by part of a frame, so shares such as 1.1 or -0.1 arrive
    // here and are clamped.
    lowered_ = Clamp01(share);
    PlaceViewModel();
}

void WeaponUnit::PlaceViewModel()
{
    Transform* model = viewModel.Get();
    if (model == nullptr)
    {
        return;
    }
    // Worked out afresh from the three shares each time, so repeated calls do not drift. Lowered
    // by 0.5 with no kick, the model sits 0.175 m down and tilts 17.5 degrees.
    Vector3 p = Lerp(hipPosition, aimPosition, aimShare_);
    p.y -= kLowerDropMetres * lowered_;
    p.z -= kKickBackMetres * kick_;
    model->SetLocalPosition(p);
    const float swing = isMelee() ? -50.0f * kick_ : -8.0f * kick_;
    model->SetLocalRotation(Euler(kLowerTiltDegrees * lowered_ + swing, 0.0f, 0.0f));
}

WeaponRack* WeaponUnit::rack() const
{
    return gameObject().GetComponentInParent<WeaponRack>();
}

// Prefers the camera above this weapon, then the main camera, then the weapon itself, so the
// result is never null and callers do not check it.
Transform* WeaponUnit::aimTransform() const
{
    if (auto* cam = gameObject().GetComponentInParent<Camera>())
    {
        return &cam->transform();
    }
    if (Camera* cam = Camera::main())
    {
        return &cam->transform();
    }
    return &transform();
}

Transform* WeaponUnit::owner() const
{
    return transform().root();
}

} // namespace mordane

#pragma once
// One weapon of the rack, on its own child of "FPS Weapons" with its view model (MeshRenderers
// drawn in the view layer) and muzzle flash. Guns fire hitscan rays from the camera with spread;
// the knife swings a short ray; the launcher's round bursts where it lands; the grenade is thrown
// as a bouncing body that blows up after its fuse. Its stats are the store list's record, handed
// over by the player template.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "kits/fps/weapon_stats.h"

namespace mordane
{

class AudioSource;
class Collider;
class GameObject;
class Transform;
class WeaponRack;
struct RaycastHit;

class WeaponUnit : public Component
{
  public:
    // How far a gunshot carries for anyone listening (enemies turn towards it).
    static constexpr float kShotHeardMetres = 40.0f;

    // ---- what the game sets and reads ----
    bool haveWeapon = false; // owned: can be cycled to
    int ammo = 0;            // reserve rounds (the grenade: throws left)
    int bulletsLeft = 0;     // rounds in the clip
    int maxAmmo = 999;

    // ---- stats ----
    WeaponStats stats;

    // ---- feel ----
    float aimFieldOfView = 45.0f;
    float aimSpreadShare = 0.35f; // spread while aimed, as a share of the hip spread
    float recoilDegrees = 1.2f;   // camera kick a shot
    float hitForce = 4.0f;        // push on a body hit by a ray, newton seconds
    float blastRadius = 6.0f;     // launcher and grenade
    float throwSpeed = 15.0f;     // grenade, metres a second
    float fuseSeconds = 2.5f;     // grenade
    Vector3 hipPosition{0.22f, -0.2f, 0.45f};
    Vector3 aimPosition{0.0f, -0.12f, 0.32f};

    Handle<Transform> viewModel;    // moved for aim, recoil and the switch
    Handle<GameObject> muzzleFlash; // ParticleSystem + Light, shown for a moment a shot
    Handle<AudioSource> audioSource;
    ClipPtr shotSound; // from the kind when left empty
    ClipPtr reloadSound;
    ClipPtr emptySound;

    // Set by the rack when the weapon came up after an off-hand grenade throw.
    bool thrownOffhand = false;
    // Game time of this weapon's last hit on anything; -1 before the first.
    float lastHitTime = -1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // One pull of the trigger (or swing, or throw). True when something went off.
    bool Fire();
    // Starts a reload when the clip is not full and there is ammo. True when it started.
    bool Reload();
    // The grenade kind: throws one now, spending a throw. The thrown object, or nullptr.
    GameObject* Throw();
    // What a ray of this weapon does to what it hit: damage by layer, effect, push.
    void ProcessHit(const RaycastHit& hit, const Vector3& direction, float shotDamage);

    bool isMelee() const { return stats.weaponKind == weapon_kinds::kMelee; }
    bool isGrenade() const { return stats.weaponKind == weapon_kinds::kGrenade; }
    bool isLauncher() const { return stats.weaponKind == weapon_kinds::kLauncher; }
    bool reloading() const { return reloading_; }
    bool aiming() const { return aiming_; }
    float currentSpread() const { return aiming_ ? stats.spread * aimSpreadShare : stats.spread; }

    // 0 up and ready, 1 out of sight (the rack's switch animation).
    void SetLowered(float share);
    float lowered() const { return lowered_; }

    WeaponRack* rack() const;
    // Where rays start and point: the camera the weapon hangs under (else the main camera).
    Transform* aimTransform() const;
    // The player's root (the attacker NPCs hear about).
    Transform* owner() const;

    static constexpr float kMuzzleFlashSeconds = 0.05f;
    static constexpr float kKickBackMetres = 0.05f;
    static constexpr float kKickRecoverPerSecond = 0.5f;
    static constexpr float kAimMovePerSecond = 6.0f;
    static constexpr float kEmptyClickGapSeconds = 0.4f;

  private:
    Coroutine ReloadSequence();
    void FireRays(float shotDamage, int rays);
    void Blast(const Vector3& point);
    void ShowMuzzleFlash();
    void Kick();
    void PlaySound(const ClipPtr& clip);
    void PlaceViewModel();

    bool reloading_ = false;
    bool aiming_ = false;
    float nextFireTime_ = 0.0f;
    float nextEmptyClickTime_ = 0.0f;
    float flashOffTime_ = -1.0f;
    float aimShare_ = 0.0f;
    float kick_ = 0.0f;
    float lowered_ = 0.0f;
};

} // namespace mordane

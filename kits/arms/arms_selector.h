#pragma once
// The simple arms of the training ground's player: a couple of guns, one in hand at a time,
// fired on "Fire1" (held for an automatic, a press for the rest). A shot is a ray from the aim
// (the camera) straight ahead: it tells a ShotReceiver on what it hit, pushes a body, and kicks the
// view through the RecoilCamera. While the hide flag is up (climbing) the gun sinks out of sight
// and does not fire. "NextWeapon"/"PreviousWeapon" and the number keys change guns.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_layers.h"

#include <string>
#include <vector>

namespace mordane
{

class AudioSource;
class GameObject;
class RecoilCamera;
class Transform;

struct ArmsGun
{
    std::string name;
    Handle<Transform> model;        // shown while in hand; sinks while hidden or switching
    Handle<GameObject> muzzleFlash; // its particles and light, lit for a moment a shot
    float damage = 25.0f;
    float secondsBetweenShots = 0.25f;
    float range = 150.0f;
    bool automatic = false;
    float recoil = 1.5f; // the "dorecoil" amount of one shot
    float push = 4.0f;   // impulse on a body it hits, newton seconds
    ClipPtr shotSound;
};

class ArmsSelector final : public Component
{
  public:
    static constexpr float kMuzzleFlashSeconds = 0.05f;

    std::vector<ArmsGun> guns;
    int current = 0;
    Handle<Transform> aim; // rays start here along its forward; never set: this object
    Handle<RecoilCamera> recoilCamera;
    Handle<AudioSource> audioSource;
    ClipPtr impactSound;
    // Shots pass through the player's own capsule and anything set to ignore rays.
    LayerMask shotMask = kDefaultRaycastLayers & ~LayerBit(layers::kPlayer);

    // Up while the player climbs: the gun goes out of sight and holds its fire.
    bool hideweapons = false;
    float hiddenDropMetres = 0.45f;
    float lowerPerSecond = 5.0f; // share of the way a second, down or up
    float kickBackMetres = 0.04f;

    void Awake() override;
    void Update() override;

    // Takes gun `index` in hand (it comes up from out of sight); out of range does nothing.
    void Select(int index);
    // One pull of the trigger now, whatever the button says. True when a shot went off.
    bool Fire();

    // 0 up and ready, 1 out of sight.
    float lowered() const { return lowered_; }
    int shotsFired() const { return shotsFired_; }
    int shotsHit() const { return shotsHit_; }

  private:
    void ReadButtons();
    void PlaceModels(float dt);
    bool Ready() const;

    std::vector<Vector3> rests_; // each model's local position when up
    float lowered_ = 1.0f;       // the first gun comes up at the start
    float kick_ = 0.0f;
    float nextShotTime_ = 0.0f;
    float flashOffTime_ = -1.0f;
    int shotsFired_ = 0;
    int shotsHit_ = 0;
};

} // namespace mordane

#pragma once
// The training ground's own first-person player, on the object tagged "Player" beside its capsule,
// its LookRotator and its ArmsSelector: walking, running, crouching, jumping and gravity, ladder
// climbing (a LadderFps sets the ladder fields while the player is in its volume), fall damage,
// health that grows back, the health text, the pain flash and the movement sounds.
//
// Walking and climbing read "Horizontal" and "Vertical" raw; "Crouch" toggles, "Jump" is held,
// "Fire2" runs. Everything runs on game time and stands still while the game is paused.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/physics/physics_layers.h"

#include <vector>

namespace mordane
{

class ArmsSelector;
class AudioSource;
class BobAnimator;
class CharacterController;
class Image;
class LookRotator;
class Text;
class Transform;

class playercontroller final : public Component
{
  public:
    // Hit points a displayed point of health stands for, and the pain flash's full-red mark.
    static constexpr float kHitpointsPerShownPoint = 10.0f;
    static constexpr float kPainFlashFullHitpoints = 1000.0f;
    static constexpr float kPainFlashSeconds = 0.5f;

    bool respondstoInput = true;
    Handle<Transform> mycamera; // the look camera: its yaw steers, its local height follows the crouch
    float jumpHeight = 2.0f;    // upward speed a jump gives, units a second
    float jumpinterval = 1.5f;  // seconds between jumps, and after being airborne
    float regen = 100.0f;       // hit points a second while below the maximum
    Handle<Text> healthtext;
    std::vector<ClipPtr> hurtsounds;
    Handle<Image> painflashtexture;
    Handle<Transform> recoilCamera; // carries the RecoilCamera that hard landings jolt
    float gravity = 20.0f;
    float normalspeed = 4.0f;
    float runspeed = 8.0f;
    float crouchspeed = 1.0f;
    float crouchHeight = 1.0f;
    float normalHeight = 2.0f;
    float camerahighposition = 1.75f;
    float cameralowposition = 0.9f;
    float dampTime = 2.0f;
    Vector3 localvelocity{0.0f};
    // Set by a ladder while the player is in its volume.
    bool climbladder = false;
    Vector3 ladderposition{0.0f};
    Vector3 ladderforward = vec3::forward;
    Vector3 climbdirection = vec3::up;
    float climbspeed = 2.0f;
    bool canclimb = true;
    bool running = false;
    bool canrun = true;
    Handle<AudioSource> myAudioSource;  // the movement loops
    Handle<AudioSource> myAudioSource2; // one-shots: take-off, landing, pain
    ClipPtr walkloop;
    ClipPtr runloop;
    ClipPtr crouchloop;
    ClipPtr climbloop;
    ClipPtr jumpclip;
    ClipPtr landclip;
    float falldamage = 0.0f;              // hit points a second of air time, doubled, on a landing that hurts
    float falltreshold = 2.0f;            // seconds of air time a landing takes without hurting
    const Template* Deadplayer = nullptr; // left where the player died
    Handle<Transform> weaponroot;
    Handle<Transform> head;
    LayerMask mask = kDefaultRaycastLayers & ~LayerBit(layers::kPlayer); // what keeps a crouch down

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Takes `damage` hit points: jolts the view, and grunts with one of the hurt sounds (never the
    // one before) unless a movement sound is playing.
    void Damage(float damage);
    // Crouches or stands up, when there is room above the player's feet either way.
    void crouchcheck();

    float hitpointsLeft() const { return hitpoints; }
    float airSeconds() const { return airTime; }
    bool isCrouching() const { return crouching; }
    float moveSpeed() const { return speed; }
    bool dead() const { return dead_; }
    // This frame's move was up or down a ladder.
    bool isClimbing() const { return climbing_; }

  private:
    void Climb(float v);
    void Walk(CharacterController& cc, float h, float v);
    void Jump();
    void MovementSound();
    void SetAnimatorBool(const char* name, bool value);
    void Die();
    void PlaceCamera(float dt);
    void Land(bool grounded);
    void ShowHealth(float dt);
    CharacterController* Capsule() const;

    Handle<Transform> reference;
    float nextjump = 1.2f;
    float maxhitpoints = 1000.0f;
    float hitpoints = 1000.0f;
    float speed = 0.0f;
    bool crouching = false;
    float cameranewpositionY = 0.0f;
    Vector3 cameranewposition{0.0f};
    float cameranextposition = 0.0f;
    Vector3 forward = vec3::forward;
    Vector3 moveDirection{0.0f};
    Vector3 right = vec3::right;
    Vector3 addVector{0.0f};
    Vector3 targetDirection{0.0f};
    Vector3 targetVelocity{0.0f};
    bool canrun2 = true;
    float airTime = 0.0f;
    bool prevGrounded = false;
    Handle<BobAnimator> weaponanimator;
    Handle<BobAnimator> headanimator;
    Handle<CharacterController> controller;
    Handle<LookRotator> rotatescript;
    Handle<ArmsSelector> inventory;
    float nextcheck = 0.0f;
    bool dead_ = false;
    bool climbing_ = false;
};

} // namespace mordane

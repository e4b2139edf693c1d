#pragma once
// An enemy soldier's mind, on the enemy's root next to its CharacterController. It stands or
// patrols until it sees the player (range, field of view, a clear line), hears the player's shot,
// takes damage or a squad mate raises the alarm; then it turns to the player and fights: keeps to
// cover or closes in to its preferred distance, sidesteps, and fires bursts of NpcBullets after a
// short reaction time. It thinks a few times a second (staggered between enemies); only walking,
// turning and the trigger finger run every frame.
//
// Death (hit points at or below zero, only while the brain is enabled): behaviours stop, its
// colliders leave the world, `died` tells the object's own listeners, AiHooks::Get().npcDied tells the
// game, the body tips over and the object is removed bodyRemoveDelay seconds later.
#include "engine/audio/clip_names.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/hook_point.h"
#include "engine/core/math.h"
#include "kits/ai/ai_names.h"
#include "kits/ai/npc_mover.h"
#include "kits/fps/npc_damage_receiver.h"

#include <string>
#include <vector>

namespace mordane
{

class AudioSource;
class CharacterController;
class GameObject;
class PlayerVitals;
class Transform;

enum class NpcState
{
    Idle,
    Patrol,
    Alerted, // turning to where the alarm came from
    Combat,
    Dead,
};

const char* NpcStateName(NpcState state);

class NpcBrain : public Component, public NpcDamageReceiver
{
  public:
    static constexpr float kAlertTurnSeconds = 1.0f; // longest it stands turning before it fights
    static constexpr float kFallSeconds = 0.5f;
    static constexpr float kCoverSearchGapSeconds = 2.0f;
    static constexpr float kPainSoundGapSeconds = 0.6f;
    static constexpr float kMuzzleFlashSeconds = 0.05f;
    static constexpr float kTargetSearchGapSeconds = 1.0f;
    static constexpr int kThinkSlots = 5; // enemies think in this many staggered turns

    // Health.
    float hitPoints = 100.0f;

    // Senses.
    float sightRange = 45.0f;
    float fieldOfView = 130.0f; // degrees, the whole cone
    float hearingRange = 40.0f;
    float eyeHeight = 1.6f; // above the feet
    // Seconds the player must stay in sight before a soldier that is not yet alerted takes them
    // in (a shot, a wound or a squad mate's alarm still alerts it at once).
    float noticeSeconds = 0.0f;

    // Weapon. fireRate is shots a second inside a burst; accuracy 1 is dead on, 0 scatters
    // bullets by up to maxSpreadDegrees.
    float fireRate = 5.0f;
    int burstShots = 3;
    float burstPauseSeconds = 1.0f;
    float accuracy = 0.5f;
    float maxSpreadDegrees = 6.0f;
    float reactionDelay = 0.7f; // seconds from spotting the player to the first shot
    float bulletDamage = 6.0f;
    float bulletSpeed = 80.0f;
    float fireConeDegrees = 15.0f; // fires only when facing the player this closely
    // The first shots at a player who has just come into sight go wide: accuracy climbs from
    // firstShotAccuracy to `accuracy` over aimSettleSeconds of keeping them in sight, and starts
    // over whenever the player breaks the line. 0 seconds: `accuracy` from the first shot.
    float firstShotAccuracy = 0.0f;
    float aimSettleSeconds = 0.0f;
    // At most this many soldiers shoot at the player at once, each holding its turn for a burst;
    // the rest keep their aim and wait. 0: no limit.
    int maxShooters = 0;

    // Movement.
    float walkSpeed = 1.6f;
    float runSpeed = 3.6f;
    float strafeSpeed = 1.2f;
    float turnDegreesPerSecond = 300.0f;
    float preferredDistance = 12.0f;
    float distanceTolerance = 3.0f;
    bool useCover = true;
    float coverSearchRadius = 7.0f;
    float coverHoldSeconds = 2.5f;
    std::vector<Handle<Transform>> patrolNodes; // walked in order, looping
    float patrolWaitSeconds = 1.0f;             // at a node without a PatrolNode of its own
    // Alerted from the start and always aware of roughly where the player is (survival waves).
    bool huntPlayer = false;

    float bodyRemoveDelay = 10.0f;
    float thinkSeconds = 0.2f;
    std::string friendlyTag = ai::kEnemyTag;

    // The player; found by its tag when empty. Its head is the main camera when that sits on it.
    Handle<Transform> target;
    Handle<Transform> targetEye;
    // The gun's end, where bullets leave; the object's eye when empty.
    Handle<Transform> muzzle;
    Handle<GameObject> muzzleFlash;
    Handle<GameObject> gunObject;
    // Tips over on death; pivot at the feet.
    Handle<Transform> model;
    Handle<AudioSource> shotSource;
    std::string shotClip = clips::kShotRifle;

    // The object's own listeners hear of the death before the game does.
    HookPoint<NpcBrain&> died;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Body-part damage (NpcBodyPart) and blasts.
    void TakeNpcDamage(float amount, const Vector3& attackDir, const Vector3& attackerPosition,
                       Transform* attacker, bool byPlayer, bool explosion, NpcBodyPart* hitBody,
                       float bodyForce) override;
    // Damage to the whole body from anywhere (hit zones, the console).
    void ApplyDamage(float amount);
    // Raises the alarm towards `where` (the player, a noise). The first alarm reaches the squad.
    void Alert(const Vector3& where);

    // A loud noise (the player's shot) at `position`, carrying `radius` metres (0: as far as each
    // enemy hears). Every living enemy within both hears it and is alerted.
    static void ReportNoise(const Vector3& position, float radius);
    // Every living brain, in the order they woke.
    static std::vector<NpcBrain*> All();

    NpcState state() const { return state_; }
    bool isDead() const { return dead_; }
    bool npcDead() const override { return dead_; }
    bool canSeeTarget() const { return canSee_; }
    int shotsFired() const { return shotsFired_; }
    const Vector3& lastKnownTargetPosition() const { return lastKnown_; }
    // Holds one of the turns to shoot that maxShooters shares out.
    bool holdsShot() const { return holdsShot_; }
    // Accuracy of a shot fired now (the climb from firstShotAccuracy included).
    float CurrentAccuracy() const;
    bool inCover() const { return tactic_ == Tactic::TakeCover || tactic_ == Tactic::Hold; }
    const Vector3& coverPoint() const { return coverPoint_; }
    NpcMover& mover() { return mover_; }

  private:
    enum class Tactic
    {
        Engage,
        TakeCover,
        Hold,
        Hunt,
    };

    void Think();
    void ResolveTarget();
    bool LookForTarget();
    void PatrolThink();
    void AlertedThink();
    void EnterCombat();
    void CombatThink();
    void KeepDistance();
    bool TrySeekCover();
    void UpdateTrigger(float deltaSeconds);
    void Fire();
    bool TakeShot();
    void ReleaseShot() { holdsShot_ = false; }
    void Die();
    void StopColliders();
    Coroutine FallSequence();

    Vector3 EyePosition() const;
    Vector3 TargetEyePosition() const;
    Vector3 TargetAimPoint() const;
    float Now() const;

    NpcMover mover_;
    NpcState state_ = NpcState::Idle;
    Tactic tactic_ = Tactic::Engage;
    Handle<PlayerVitals> targetVitals_;
    Handle<CharacterController> controller_; // the walking capsule, looked up when empty
    Vector3 lastKnown_{0.0f};
    Vector3 coverPoint_{0.0f};
    float thinkLeft_ = 0.0f;
    float reactionLeft_ = 0.0f;
    float fireCooldown_ = 0.0f;
    int burstLeft_ = 0;
    float alertedAt_ = 0.0f;
    float lastSeenAt_ = -1.0e9f;
    float seenSince_ = 0.0f; // when the current unbroken sight of the player began
    float tacticUntil_ = 0.0f;
    float nextCoverSearch_ = 0.0f;
    float strafeUntil_ = 0.0f;
    float strafeSign_ = 0.0f;
    float nextTargetSearch_ = 0.0f;
    float nextPainSound_ = 0.0f;
    float flashOffAt_ = 0.0f;
    float patrolWaitUntil_ = 0.0f;
    std::size_t patrolIndex_ = 0;
    int shotsFired_ = 0;
    bool canSee_ = false;
    bool dead_ = false;
    bool hurtSinceCover_ = false;
    bool patrolWaiting_ = false;
    bool holdsShot_ = false;
};

} // namespace mordane

/*
 * Turns what an enemy senses into movement and gunfire. Update counts down to the next Think,
 * which refreshes the sight result and then lets the current state and tactic set goals on the
 * mover; the mover and the trigger act on those goals every frame in between. Wounds, noises and
 * squad alarms come in from outside through Alert, which can switch a calm enemy to Alerted at any
 * moment. The brains also share a session-wide list, used to spread noises and to count who is
 * shooting. Once dead_ is set, the public entry points do nothing more.
 */
#include "kits/ai/npc_brain.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/session.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "kits/ai/ai_hooks.h"
#include "kits/ai/cover_search.h"
#include "kits/ai/npc_bullet.h"
#include "kits/ai/patrol_node.h"
#include "kits/ai/squad_leader.h"
#include "kits/ai/squad_member.h"
#include "kits/fps/player_vitals.h"

#include <algorithm>

namespace mordane
{
namespace
{
// Stops the sight ray this short of the player's head, so the player's own capsule never counts.
constexpr float kSightSlackMetres = 0.25f;
constexpr float kChestBelowEyeMetres = 0.35f;
// The main camera is the player's head when it is this close to the player's feet.
constexpr float kCameraOnTargetMetres = 3.0f;
constexpr float kAlertFacingDegrees = 20.0f;
constexpr float kMinEngageSeconds = 3.0f;
constexpr float kMaxEngageSeconds = 6.0f;
constexpr float kMinStrafeSeconds = 1.0f;
constexpr float kMaxStrafeSeconds = 2.5f;
constexpr float kGiveUpCoverStuckSeconds = 1.0f;
constexpr float kSkipNodeStuckSeconds = 2.0f;
constexpr float kHuntArriveMetres = 1.0f;
constexpr float kRunWhenFartherShare = 2.0f; // runs in from twice the preferred distance
constexpr int kMaxShotsPerFrame = 4;
constexpr float kFallTiltDegrees = -85.0f; // backwards
constexpr float kFallLiftMetres = 0.25f;   // keeps the lying capsule above the floor

// The game session's enemies, and whose turn to think a new one takes.
struct NpcRegistry
{
    // Handles, not pointers: an entry whose brain is gone tests false, and Prune drops it.
    std::vector<Handle<NpcBrain>> brains;
    int nextThinkSlot = 0;
};

std::vector<Handle<NpcBrain>>& Registry()
{
    return Session::Get<NpcRegistry>().brains;
}

void Prune()
{
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const Handle<NpcBrain>& h) { return !h; }), r.end());
}

// Drops the height, so distances and angles are measured on the ground and a player on a step or
// slope does not skew them.
Vector3 Flat(Vector3 v)
{
    v.y = 0.0f;
    return v;
}
} // namespace

const char* NpcStateName(NpcState state)
{
    switch (state)
    {
    case NpcState::Idle:
        return "idle";
    case NpcState::Patrol:
        return "patrol";
    case NpcState::Alerted:
        return "alerted";
    case NpcState::Combat:
        return "combat";
    case NpcState::Dead:
        return "dead";
    }
    return "?";
}

// ---- lifecycle ----

void NpcBrain::Awake()
{
    Prune();
    Registry().emplace_back(this);
    // Parks the slot number, 0 to 4, in thinkLeft_ until Start turns it into seconds. The counter
    // keeps rising, so the sixth enemy gets 5 % 5 = 0 and shares the first one's slot.
    thinkLeft_ = static_cast<float>(Session::Get<NpcRegistry>().nextThinkSlot++ % kThinkSlots);
    // The walking capsule holds the body parts inside it; they must not push each other.
    Physics::SetLayerCollision(ai::kMoverLayer, ai::kBodyPartLayer, false);
}

void NpcBrain::Start()
{
    // Awake kept the slot number; the think interval may have been set since.
    thinkLeft_ = thinkSeconds * thinkLeft_ / static_cast<float>(kThinkSlots);
    // An alarm may have come in between Awake and Start. Only an enemy still idle goes on patrol,
    // so that alarm is kept, and so is its lastKnown_ below.
    if (state_ == NpcState::Idle && !patrolNodes.empty())
    {
        state_ = NpcState::Patrol;
    }
    if (!shotSource)
    {
        shotSource = GetComponent<AudioSource>();
    }
    burstLeft_ = std::max(1, burstShots);
    if (state_ == NpcState::Idle || state_ == NpcState::Patrol)
    {
        lastKnown_ = transform().position();
    }
}

void NpcBrain::OnDestroy()
{
    auto& r = Registry();
    // The handle to this brain may still resolve while it is being destroyed, so the entry is
    // matched by pointer as well.
    r.erase(std::remove_if(r.begin(), r.end(),
                           [this](const Handle<NpcBrain>& h) { return !h || h.Get() == this; }),
            r.end());
}

void NpcBrain::Update()
{
    if (dead_)
    {
        return;
    }
    if (hitPoints <= 0.0f)
    {
        // Damaged to death while the brain was switched off.
        Die();
        return;
    }
    const float dt = Time::deltaTime;
    if (dt <= 0.0f)
    {
        return;
    }
    thinkLeft_ -= dt;
    if (thinkLeft_ <= 0.0f)
    {
        // Adding the interval carries a small overshoot forward: -0.03 becomes 0.17 and the
        // average rate holds. The floor at zero drops a bigger debt, so a long frame is followed
        // by one early think, not a string of them.
        thinkLeft_ = std::max(thinkLeft_ + thinkSeconds, 0.0f);
        Think();
        if (dead_)
        {
            return;
        }
    }
    mover_.turnDegreesPerSecond = turnDegreesPerSecond;
    if (!controller_)
    {
        controller_ = Handle<CharacterController>(GetComponent<CharacterController>());
    }
    // Moves after Think, so a fresh goal takes effect in the same frame, and before the trigger,
    // so the fire cone is tested against the new facing.
    mover_.Tick(transform(), controller_.Get(), dt);
    if (state_ == NpcState::Combat)
    {
        UpdateTrigger(dt);
    }
    else
    {
        // An enemy that leaves combat must hand its turn back, or it would go on counting against
        // everyone else's maxShooters.
        ReleaseShot();
    }
    if (GameObject* flash = muzzleFlash.Get();
        flash != nullptr && flash->activeSelf() && Now() >= flashOffAt_)
    {
        flash->SetActive(false);
    }
}

// ---- damage and alarms ----

void NpcBrain::TakeNpcDamage(float amount, const Vector3& /*attackDir*/, const Vector3& attackerPosition,
                             Transform* attacker, bool byPlayer, bool /*explosion*/, NpcBodyPart* /*hitBody*/,
                             float /*bodyForce*/)
{
    if (dead_)
    {
        return;
    }
    hitPoints -= amount;
    if (hitPoints <= 0.0f)
    {
        // A switched-off brain only records the loss; its first Update after being switched on
        // sees the hit points and dies then.
        if (enabled())
        {
            Die();
        }
        return;
    }
    // Lets CombatThink look for cover before the engage time is up.
    hurtSinceCover_ = true;
    if (Now() >= nextPainSound_)
    {
        nextPainSound_ = Now() + kPainSoundGapSeconds;
        if (AudioSource* voice = shotSource.Get())
        {
            voice->PlayOneShot(AudioClips::Get(clips::kNpcPain));
        }
    }
    // Must come before the choice below, which falls back on the player's position. The attacker's
    // own transform wins, then the player's, and the position passed in is the last resort.
    ResolveTarget();
    Vector3 from = attackerPosition;
    if (attacker != nullptr)
    {
        from = attacker->position();
    }
    else if (byPlayer && target)
    {
        from = target->position();
    }
    Alert(from);
}

void NpcBrain::ApplyDamage(float amount)
{
    const Vector3 from = target ? target->position() : transform().position();
    // Marked as the player's doing with no attacker given, so TakeNpcDamage turns the enemy
    // towards the player once it has found them.
    TakeNpcDamage(amount, vec3::zero, from, nullptr, true, false, nullptr, 0.0f);
}

void NpcBrain::Alert(const Vector3& where)
{
    if (dead_)
    {
        return;
    }
    if (state_ == NpcState::Alerted || state_ == NpcState::Combat)
    {
        // An enemy already alarmed only takes the new place as a hint, and not while it sees the
        // player, since sight is more exact than a noise.
        if (!canSee_)
        {
            lastKnown_ = where;
        }
        return;
    }
    // Set before the squad is told: if a squad mate's alarm comes back here, it meets the early
    // return above instead of going round again.
    state_ = NpcState::Alerted;
    alertedAt_ = Now();
    lastKnown_ = where;
    patrolWaiting_ = false;
    mover_.Stop();
    mover_.FaceTowards(where);
    if (SquadLeader* captain = GetComponent<SquadLeader>())
    {
        captain->AlertSquad(where);
    }
    if (SquadMember* member = GetComponent<SquadMember>())
    {
        member->AlertSquad(where);
    }
}

void NpcBrain::ReportNoise(const Vector3& position, float radius)
{
    // All returns a copy of the list, so whatever Alert sets off cannot disturb this loop.
    for (NpcBrain* b : All())
    {
        if (b->dead_ || !b->isActiveAndEnabled())
        {
            continue;
        }
        const float d = Distance(b->transform().position(), position);
        // Both limits must hold. With hearingRange 40 and radius 25 an enemy 30 metres away hears
        // nothing; with radius 0 it does.
        if (d <= b->hearingRange && (radius <= 0.0f || d <= radius))
        {
            b->Alert(position);
        }
    }
}

std::vector<NpcBrain*> NpcBrain::All()
{
    Prune();
    std::vector<NpcBrain*> out;
    out.reserve(Registry().size());
    for (const Handle<NpcBrain>& h : Registry())
    {
        // A dead brain stays registered until its object is removed, so it has to be filtered out
        // here.
        if (NpcBrain* b = h.Get(); b != nullptr && !b->dead_)
        {
            out.push_back(b);
        }
    }
    return out;
}

// ---- thinking ----

void NpcBrain::Think()
{
    ResolveTarget();
    const bool sawBefore = canSee_;
    canSee_ = LookForTarget();
    // Each new sighting restarts both clocks: reactionLeft_ delays the first shot, while
    // seenSince_ feeds noticeSeconds and the climb in accuracy. One think without sight is enough
    // to start them over.
    if (canSee_ && !sawBefore)
    {
        reactionLeft_ = reactionDelay;
        seenSince_ = Now();
    }
    const PlayerVitals* vitals = targetVitals_.Get();
    if (vitals != nullptr && vitals->dead())
    {
        // Nothing left to fight: stand down where it is.
        if (state_ == NpcState::Alerted || state_ == NpcState::Combat)
        {
            state_ = NpcState::Idle;
            mover_.Stop();
            mover_.FaceTravel();
        }
        return;
    }
    switch (state_)
    {
    case NpcState::Idle:
    case NpcState::Patrol:
        // Checked only on thinks: with noticeSeconds 0.5 and a think every 0.2 seconds, the alarm
        // comes about 0.6 seconds after the first sighting. LookForTarget has just written
        // lastKnown_.
        if (canSee_ && Now() - seenSince_ >= noticeSeconds)
        {
            Alert(lastKnown_);
        }
        else if (huntPlayer && target)
        {
            Alert(target->position());
        }
        else if (state_ == NpcState::Patrol)
        {
            PatrolThink();
        }
        break;
    case NpcState::Alerted:
        AlertedThink();
        break;
    case NpcState::Combat:
        CombatThink();
        break;
    case NpcState::Dead:
        return;
    }
    mover_.Probe(transform(), thinkSeconds);
}

void NpcBrain::ResolveTarget()
{
    const bool missing = !target || !targetEye || !targetVitals_;
    // Tag searches run at most once a second, however often damage or thinking asks. Each handle
    // is filled only when empty, so one set beforehand is kept.
    if (!missing || Now() < nextTargetSearch_)
    {
        return;
    }
    nextTargetSearch_ = Now() + kTargetSearchGapSeconds;
    if (!target)
    {
        if (GameObject* player = GameObject::FindWithTag(tags::kPlayer))
        {
            target = Handle<Transform>(&player->transform());
        }
    }
    Transform* t = target.Get();
    if (t == nullptr)
    {
        return;
    }
    if (!targetVitals_)
    {
        // The vitals may sit above or below the tagged object, so both directions are tried.
        PlayerVitals* v = t->gameObject().GetComponentInParent<PlayerVitals>();
        targetVitals_ =
            Handle<PlayerVitals>(v != nullptr ? v : t->gameObject().GetComponentInChildren<PlayerVitals>());
    }
    if (!targetEye)
    {
        GameObject* camera = GameObject::FindWithTag(tags::kMainCamera);
        // Compares ground positions only, because a camera at head height is well above the
        // player's feet.
        if (camera != nullptr &&
            (camera->transform().IsChildOf(t) ||
             Distance(Flat(camera->transform().position()), Flat(t->position())) <= kCameraOnTargetMetres))
        {
            targetEye = Handle<Transform>(&camera->transform());
        }
    }
}

bool NpcBrain::LookForTarget()
{
    const Transform* t = target.Get();
    if (t == nullptr)
    {
        return false;
    }
    if (const PlayerVitals* v = targetVitals_.Get(); v != nullptr && v->dead())
    {
        return false;
    }
    const Vector3 eye = EyePosition();
    const Vector3 to = TargetEyePosition() - eye;
    const float distance = glm::length(to);
    if (distance > sightRange)
    {
        return false;
    }
    const Vector3 flatTo = Flat(to);
    // 0.09 is 0.3 squared: with the player less than 0.3 metres away on the ground, almost
    // straight above or below, the direction says little and the angle test is skipped.
    // fieldOfView is the whole cone, so 130 allows 65 degrees to each side.
    if (glm::length2(flatTo) > 0.09f && Angle(Flat(transform().forward()), flatTo) > fieldOfView * 0.5f)
    {
        return false;
    }
    // The distance test comes first, so the ray length stays above zero and the division never
    // meets a zero distance.
    if (distance > kSightSlackMetres && Physics::Raycast(eye, to / distance, distance - kSightSlackMetres,
                                                         ai::kSightBlockers, QueryTriggerInteraction::Ignore))
    {
        return false;
    }
    // Stores the feet, not the head, since the hunt uses this as a place to walk to.
    lastKnown_ = t->position();
    lastSeenAt_ = Now();
    return true;
}

void NpcBrain::PatrolThink()
{
    if (patrolNodes.empty())
    {
        return;
    }
    // The node list is public and may have shrunk since the last think, so the index is wrapped
    // before use.
    patrolIndex_ %= patrolNodes.size();
    const Transform* node = patrolNodes[patrolIndex_].Get();
    if (node == nullptr)
    {
        patrolIndex_ = (patrolIndex_ + 1) % patrolNodes.size();
        return;
    }
    if (patrolWaiting_)
    {
        if (Now() >= patrolWaitUntil_)
        {
            patrolWaiting_ = false;
            patrolIndex_ = (patrolIndex_ + 1) % patrolNodes.size();
        }
        return;
    }
    // Arrival counts only while the mover has a goal. A PatrolNode on the spot sets its own wait;
    // otherwise patrolWaitSeconds applies.
    if (mover_.hasGoal() && mover_.arrived())
    {
        const PatrolNode* marker = node->gameObject().GetComponent<PatrolNode>();
        patrolWaiting_ = true;
        patrolWaitUntil_ = Now() + (marker != nullptr ? marker->waitSeconds : patrolWaitSeconds);
        mover_.Stop();
        return;
    }
    // A node that cannot be reached is given up without a wait, so one blocked path does not end
    // the patrol.
    if (mover_.stuckSeconds() > kSkipNodeStuckSeconds)
    {
        mover_.Stop();
        patrolIndex_ = (patrolIndex_ + 1) % patrolNodes.size();
        return;
    }
    mover_.GoTo(node->position(), walkSpeed);
    mover_.FaceTravel();
}

void NpcBrain::AlertedThink()
{
    // canSee_ was refreshed earlier in this think and is true only with a target, so the target
    // can be read here.
    mover_.FaceTowards(canSee_ ? target->position() : lastKnown_);
    if (mover_.Facing(transform(), kAlertFacingDegrees) || Now() - alertedAt_ >= kAlertTurnSeconds)
    {
        EnterCombat();
    }
}

void NpcBrain::EnterCombat()
{
    state_ = NpcState::Combat;
    // Without sight the fight opens by hunting towards the place of the alarm, not by engaging.
    tactic_ = canSee_ ? Tactic::Engage : Tactic::Hunt;
    tacticUntil_ = Now() + Random::Range(kMinEngageSeconds, kMaxEngageSeconds);
    burstLeft_ = std::max(1, burstShots);
}

void NpcBrain::CombatThink()
{
    const float now = Now();
    // A hunter is given the player's current position on every think, so its goal below follows
    // the player even through walls.
    if (!canSee_ && huntPlayer && target)
    {
        lastKnown_ = target->position();
    }
    // A case that returns has settled this think. One that breaks carries on into the shared code
    // below, so an enemy leaving cover acts at once instead of idling until the next think.
    switch (tactic_)
    {
    case Tactic::TakeCover:
        if (mover_.arrived())
        {
            tactic_ = Tactic::Hold;
            tacticUntil_ = now + coverHoldSeconds;
            mover_.Stop();
            mover_.FaceTowards(lastKnown_);
            return;
        }
        // The wound flag was cleared when the run began, so unless it is hurt again the enemy
        // fights for at least three seconds before looking for cover once more.
        if (mover_.stuckSeconds() > kGiveUpCoverStuckSeconds)
        {
            tactic_ = Tactic::Engage;
            tacticUntil_ = now + kMinEngageSeconds;
        }
        else
        {
            mover_.FaceTravel();
            return;
        }
        break;
    case Tactic::Hold:
        mover_.FaceTowards(canSee_ ? target->position() : lastKnown_);
        // Neither a wound nor a lost sight cuts the hold short. The trigger still runs each frame,
        // so it shoots from here whenever it sees the player and is aimed.
        if (now < tacticUntil_)
        {
            return;
        }
        tactic_ = Tactic::Engage;
        tacticUntil_ = now + Random::Range(kMinEngageSeconds, kMaxEngageSeconds);
        break;
    case Tactic::Engage:
    case Tactic::Hunt:
        break;
    }

    if (!canSee_)
    {
        tactic_ = Tactic::Hunt;
        mover_.FaceTowards(lastKnown_);
        if (Distance(Flat(lastKnown_), Flat(transform().position())) > kHuntArriveMetres)
        {
            mover_.GoTo(lastKnown_, runSpeed);
        }
        else
        {
            mover_.Stop();
        }
        return;
    }
    // The engage time may have run out during the hunt; a fresh one keeps the enemy from breaking
    // off for cover the moment it finds the player.
    if (tactic_ == Tactic::Hunt)
    {
        tactic_ = Tactic::Engage;
        tacticUntil_ = now + Random::Range(kMinEngageSeconds, kMaxEngageSeconds);
    }
    mover_.FaceTowards(target->position());
    // TrySeekCover stands last because it casts many rays and starts the search gap; the cheaper
    // tests must pass first.
    if (useCover && (hurtSinceCover_ || now >= tacticUntil_) && now >= nextCoverSearch_ && TrySeekCover())
    {
        return;
    }
    // Reached when no cover was found or none is wanted. Restarting the time means an unhurt enemy
    // asks again only after another 3 to 6 seconds.
    if (now >= tacticUntil_)
    {
        tacticUntil_ = now + Random::Range(kMinEngageSeconds, kMaxEngageSeconds);
    }
    KeepDistance();
}

bool NpcBrain::TrySeekCover()
{
    // Set before the search, so a failed one also has to wait out the gap.
    nextCoverSearch_ = Now() + kCoverSearchGapSeconds;
    CoverQuery query;
    query.from = transform().position();
    query.threatEye = TargetEyePosition();
    query.radius = coverSearchRadius;
    query.preferredThreatDistance = preferredDistance;
    query.firstAngleDegrees = Random::Range(0.0f, 45.0f);
    const auto point = CoverSearch::Find(query);
    if (!point)
    {
        return false;
    }
    coverPoint_ = *point;
    tactic_ = Tactic::TakeCover;
    // Cleared only on success: a wounded enemy that found nothing keeps asking each time the gap
    // has passed.
    hurtSinceCover_ = false;
    mover_.GoTo(*point, runSpeed);
    mover_.FaceTravel();
    return true;
}

// Keeps the player inside a band. With the defaults, 12 give or take 3 metres, it backs off below
// 9, sidesteps from 9 to 15, walks in beyond 15 and runs in beyond 24.
void NpcBrain::KeepDistance()
{
    const Vector3 position = transform().position();
    const Vector3 to = Flat(target->position() - position);
    const float distance = glm::length(to);
    if (distance > preferredDistance + distanceTolerance)
    {
        const bool far = distance > preferredDistance * kRunWhenFartherShare;
        mover_.GoTo(target->position(), far ? runSpeed : walkSpeed);
        return;
    }
    if (distance < preferredDistance - distanceTolerance)
    {
        mover_.Walk(-to, walkSpeed);
        return;
    }
    const float now = Now();
    if (now >= strafeUntil_)
    {
        // A draw of 0 becomes -1 for left, 1 becomes 0 for standing still and 2 becomes 1 for
        // right.
        strafeSign_ = static_cast<float>(Random::Range(0, 3) - 1);
        strafeUntil_ = now + Random::Range(kMinStrafeSeconds, kMaxStrafeSeconds);
    }
    if (strafeSign_ == 0.0f || distance < 1e-3f)
    {
        mover_.Stop();
        return;
    }
    // The direction to the player turned a quarter on the ground: a player straight along +z gives
    // +x. Dividing by the distance gives unit length.
    const Vector3 right(to.z / distance, 0.0f, -to.x / distance);
    mover_.Walk(right * strafeSign_, strafeSpeed);
}

// ---- shooting ----

void NpcBrain::UpdateTrigger(float deltaSeconds)
{
    const PlayerVitals* vitals = targetVitals_.Get();
    const bool ready = canSee_ && target && (vitals == nullptr || !vitals->dead());
    // Runs down only while the player is in sight, so time spent behind a wall does not count
    // towards the reaction.
    if (ready && reactionLeft_ > 0.0f)
    {
        reactionLeft_ -= deltaSeconds;
    }
    const bool aimed = ready && reactionLeft_ <= 0.0f &&
                       Angle(Flat(transform().forward()), Flat(TargetAimPoint() - transform().position())) <=
                           fireConeDegrees;
    if (!aimed)
    {
        ReleaseShot();
        // The pause goes on while not aimed but stops at zero, so no shots are saved up for later.
        fireCooldown_ = std::max(0.0f, fireCooldown_ - deltaSeconds);
        return;
    }
    fireCooldown_ -= deltaSeconds;
    const float interval = 1.0f / std::max(fireRate, 0.01f);
    // The cooldown may go below zero, and the loop then catches up on slow frames. At 5 shots a
    // second a cooldown of -0.35 gives a shot, -0.15, a second shot, then 0.05 and stop. The cap
    // bounds a very long frame.
    for (int shots = 0; fireCooldown_ <= 0.0f && shots < kMaxShotsPerFrame; ++shots)
    {
        if (!TakeShot())
        {
            // Aimed, finger on the trigger, waiting for a turn: no shots saved up meanwhile.
            fireCooldown_ = 0.0f;
            return;
        }
        Fire();
        if (--burstLeft_ <= 0)
        {
            burstLeft_ = std::max(1, burstShots);
            fireCooldown_ += std::max(burstPauseSeconds, interval);
            // The pause gives the turn to someone else.
            ReleaseShot();
        }
        else
        {
            fireCooldown_ += interval;
        }
    }
}

// There is no queue: whoever asks first while fewer than maxShooters others hold a turn gets it.
// It is kept between the shots of a burst, and given back when the burst ends, the aim is lost,
// combat ends or the enemy dies.
bool NpcBrain::TakeShot()
{
    if (holdsShot_)
    {
        return true;
    }
    if (maxShooters > 0)
    {
        int shooting = 0;
        for (const Handle<NpcBrain>& h : Registry())
        {
            const NpcBrain* b = h.Get();
            shooting += b != nullptr && b != this && !b->dead_ && b->holdsShot_ ? 1 : 0;
        }
        if (shooting >= maxShooters)
        {
            return false;
        }
    }
    holdsShot_ = true;
    return true;
}

float NpcBrain::CurrentAccuracy() const
{
    if (aimSettleSeconds <= 0.0f)
    {
        return accuracy;
    }
    const float settled = Clamp01((Now() - seenSince_) / aimSettleSeconds);
    // With accuracy 0.5, firstShotAccuracy 0 and 2 seconds to settle, a shot after 1 second has
    // 0.25. The min keeps the start from lying above the final value, so aim never gets worse with
    // time.
    return Lerp(std::min(firstShotAccuracy, accuracy), accuracy, settled);
}

void NpcBrain::Fire()
{
    const Transform* gunEnd = muzzle.Get();
    const Vector3 from =
        gunEnd != nullptr ? gunEnd->position() : EyePosition() + transform().forward() * 0.5f;
    Vector3 direction = Normalized(TargetAimPoint() - from);
    // Accuracy 0.5 with 6 degrees at most gives 3, drawn separately for up-down and sideways.
    const float spread = (1.0f - Clamp01(CurrentAccuracy())) * maxSpreadDegrees;
    if (spread > 0.0f)
    {
        direction = LookRotation(direction) *
                    Euler(Random::Range(-spread, spread), Random::Range(-spread, spread), 0.0f) *
                    vec3::forward;
    }
    // Passes the root transform, so the bullet can tell all of this enemy's own colliders by their
    // parent.
    NpcBullet::Spawn(from, direction, bulletDamage, &transform(), friendlyTag, bulletSpeed);
    ++shotsFired_;
    if (AudioSource* source = shotSource.Get())
    {
        source->PlayOneShot(AudioClips::Get(shotClip));
    }
    if (GameObject* flash = muzzleFlash.Get())
    {
        flash->SetActive(true);
        flashOffAt_ = Now() + kMuzzleFlashSeconds;
    }
}

// ---- death ----

void NpcBrain::Die()
{
    if (dead_ || !enabled())
    {
        return;
    }
    // Set before any listener runs, so damage or an alarm raised from one of them finds the enemy
    // already dead.
    dead_ = true;
    state_ = NpcState::Dead;
    canSee_ = false;
    ReleaseShot();
    // Has to come before the fall starts below, or it would stop that coroutine too.
    StopAllCoroutines();
    CancelInvoke();
    mover_.Stop();
    if (GameObject* flash = muzzleFlash.Get())
    {
        flash->SetActive(false);
    }
    // Done before the hooks, so listeners find the colliders already off.
    StopColliders();
    AudioSource::PlayClipAtPoint(AudioClips::Get(clips::kNpcDeath), transform().position());
    died.Call(*this);
    AiHooks::Get().npcDied.Call(*this);
    StartCoroutine(FallSequence());
    Destroy(&gameObject(), bodyRemoveDelay);
}

void NpcBrain::StopColliders()
{
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true))
    {
        c->SetEnabled(false);
    }
}

Coroutine NpcBrain::FallSequence()
{
    const Transform* start = model.Get();
    if (start == nullptr)
    {
        co_return;
    }
    const Quaternion fromRotation = start->localRotation();
    const Quaternion toRotation = fromRotation * Euler(kFallTiltDegrees, 0.0f, 0.0f);
    const Vector3 fromPosition = start->localPosition();
    float t = 0.0f;
    while (t < kFallSeconds)
    {
        co_await NextFrame{};
        t += Time::deltaTime;
        // Looked up again after every wait, since the model may be removed in the middle of the
        // fall.
        Transform* m = model.Get();
        if (m == nullptr)
        {
            co_return;
        }
        // Slow at first, then all at once, as a body goes down.
        const float k = Clamp01(t / kFallSeconds);
        // Halfway through, k is 0.5 and eased 0.25, so the body has tipped about 21 of its 85
        // degrees. Each pose is worked out from the starting one, so no error builds up and the
        // last frame lands on the full tilt.
        const float eased = k * k;
        m->SetLocalRotation(Slerp(fromRotation, toRotation, eased));
        m->SetLocalPosition(fromPosition + vec3::up * (kFallLiftMetres * eased));
    }
}

// ---- helpers ----

Vector3 NpcBrain::EyePosition() const
{
    return transform().position() + vec3::up * eyeHeight;
}

Vector3 NpcBrain::TargetEyePosition() const
{
    if (const Transform* eye = targetEye.Get())
    {
        return eye->position();
    }
    // Without a camera to go by, the player is taken to be as tall as this enemy; without a
    // player, the last known place stands in.
    const Transform* t = target.Get();
    return t != nullptr ? t->position() + vec3::up * eyeHeight : lastKnown_ + vec3::up * eyeHeight;
}

Vector3 NpcBrain::TargetAimPoint() const
{
    return TargetEyePosition() - vec3::up * kChestBelowEyeMetres;
}

float NpcBrain::Now() const
{
    return Time::time;
}

} // namespace mordane

/*
 * Plays the first-person game through the same axes and buttons a person uses, set as virtual
 * input. Think runs once a frame: it lets go of everything, gathers a View of the player and
 * camera, then picks one course: engage a visible target, look back at a shooter, or explore.
 * Exploring walks along BotPaths or shoots objective targets. Both fighting and walking steer
 * through TurnTowards, which also moves the aim error and wobble on, so it should run at most once
 * a frame. BotHands holds the numbers that make the player quick or clumsy.
 */
#include "app/demo_bot.h"

#include "game/mission/explodeable_object.h"
#include "game/state/pref_keys.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "kits/ai/npc_brain.h"
#include "kits/fps/first_person_motor.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/kit_pickup.h"
#include "kits/fps/player_vitals.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/weapon_unit.h"
#include "kits/fps/zone_trigger.h"

#include <cmath>
#include <limits>

namespace mordane
{
namespace
{
// Heights are measured up from the enemy's transform position.
constexpr float kChestHeight = 1.2f;
constexpr float kHeadHeight = 1.6f;
// Less than this headway in this long of walking is a snag.
constexpr float kStuckSeconds = 1.2f;
constexpr float kHeadwayMetres = 0.5f;
constexpr float kBackOffSeconds = 0.5f;
constexpr float kTurnAroundDegrees = 150.0f;
// A moving goal has to shift by more than this before the walk is aimed at its new place.
constexpr float kReplanMetres = 3.0f;
// Only what sits this far inside the picture's edge catches the eye.
constexpr float kScreenEdgeShare = 0.9f;
// A new wobble goal this often; the aim drifts towards it.
constexpr float kWobbleSeconds = 0.4f;
// After a hit from out of sight, this long to turn towards whoever is shooting.
constexpr float kLookBackSeconds = 1.5f;
// The heal takes a moment to land; no second medikit before it has.
constexpr float kMedikitGapSeconds = 3.0f;
// Below this health, a health pickup this near is worth the walk before the next enemy.
constexpr float kSeekHealthBelow = 45.0f;
constexpr float kSeekHealthMetres = 30.0f;
// Objective targets are shot from between these distances: their blast reaches 7 m.
constexpr float kTargetSafeMetres = 11.0f;
constexpr float kTargetShootMetres = 35.0f;
constexpr float kAimDownSightsMetres = 8.0f;
// Walking to a target ends this near it, wherever it is seen from first.
constexpr float kTargetWalkReachMetres = 4.0f;

// Expert: the old demo bot, a quick human flick (12 degrees a frame) and a dead-on aim.
constexpr float kExpertTurnDegreesPerSecond = 720.0f;
// This bounds the sideways error; up and down Engage allows twice as much, here 5 degrees.
constexpr float kExpertFireWithinDegrees = 2.5f;
constexpr float kExpertMedikitBelowHealth = 55.0f;
// Each side lasts 0.6 to 1.4 times this, so 0.54 to 1.26 s.
constexpr float kExpertStrafeSeconds = 0.9f;
constexpr float kExpertBackAwayBelowHealth = 45.0f;
constexpr float kExpertReloadBelowShare = 0.6f;

// Newcomer: a first evening with a mouse.
constexpr float kNewcomerReactionMinSeconds = 0.35f;
constexpr float kNewcomerReactionMaxSeconds = 0.5f;
// At 60 frames a second this caps a turn at about 3.3 degrees a frame.
constexpr float kNewcomerTurnDegreesPerSecond = 200.0f;
// The share of the remaining error turned in one frame: 8 degrees off turns 2, while 40 degrees
// off asks for 10 and meets the speed cap. The hand thus slows down as it nears the mark.
constexpr float kNewcomerTurnTakesShare = 0.25f;
constexpr float kNewcomerAimErrorDegrees = 7.0f;
// A half-life: an error of 7 degrees is down to 3.5 after this long and to 1.75 after twice as
// long.
constexpr float kNewcomerAimSettleSeconds = 0.35f;
constexpr float kNewcomerAimWobbleDegrees = 1.2f;
constexpr float kNewcomerFireWithinDegrees = 2.0f;
constexpr float kNewcomerClickGapSeconds = 0.22f;
constexpr float kNewcomerSightMetres = 60.0f;
constexpr float kNewcomerCloseInMetres = 14.0f;
constexpr float kNewcomerMedikitBelowHealth = 40.0f;

// Climbs from t through its parents, so t counts as part of itself and a null t as part of
// nothing. A ray may hit a child collider, which is why hits are compared this way.
bool IsPartOf(const Transform* t, const Transform* root)
{
    for (; t != nullptr; t = t->parent())
    {
        if (t == root)
        {
            return true;
        }
    }
    return false;
}

// Null when there is no weapons object, no rack on it or no current weapon, so callers check
// before use. It is looked up afresh on each call and follows weapon changes.
WeaponUnit* HeldWeapon()
{
    WeaponRack* rack = nullptr;
    if (GameObject* w = GameObject::Find(fps::kWeaponsName))
    {
        rack = w->GetComponent<WeaponRack>();
    }
    return rack != nullptr ? rack->current() : nullptr;
}

float Now()
{
    return Time::time;
}

// A frame of zero length counts as 1/60 s, so that the turn cap does not drop to zero.
float FrameSeconds()
{
    return Time::deltaTime > 0.0f ? Time::deltaTime : 1.0f / 60.0f;
}

// Scans all objects of the type and returns the nearest that `keep` accepts, or null if none does.
// Distance is taken to the transform's position, and on a tie the first one found stays.
template <class T, class Keep> T* Nearest(const Vector3& from, Keep keep)
{
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (T* candidate : FindObjectsOfType<T>())
    {
        if (!keep(*candidate))
        {
            continue;
        }
        const float d = Distance(from, candidate->transform().position());
        if (d < bestDistance)
        {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

// A transform's position may lie at the foot or edge of a model, where a ray could miss it; the
// centre of its collider is a better mark. Without a collider the position has to do.
Vector3 BoundsCentre(const Component& c)
{
    const Collider* collider = c.gameObject().GetComponentInChildren<Collider>();
    return collider != nullptr ? collider->bounds().center : c.transform().position();
}
} // namespace

// Fields not set here keep the defaults of BotHands, so a changed default also changes this
// player.
BotHands BotHands::Expert()
{
    BotHands h;
    h.turnDegreesPerSecond = kExpertTurnDegreesPerSecond;
    h.fireWithinDegrees = kExpertFireWithinDegrees;
    h.medikitBelowHealth = kExpertMedikitBelowHealth;
    h.strafeSeconds = kExpertStrafeSeconds;
    h.backAwayBelowHealth = kExpertBackAwayBelowHealth;
    h.reloadBelowShare = kExpertReloadBelowShare;
    return h;
}

// Strafing, backing away and the reload share are not set here and stay at their defaults.
BotHands BotHands::Newcomer()
{
    BotHands h;
    h.name = "newcomer";
    h.reactionMinSeconds = kNewcomerReactionMinSeconds;
    h.reactionMaxSeconds = kNewcomerReactionMaxSeconds;
    h.turnDegreesPerSecond = kNewcomerTurnDegreesPerSecond;
    h.turnTakesShare = kNewcomerTurnTakesShare;
    h.aimErrorDegrees = kNewcomerAimErrorDegrees;
    h.aimSettleSeconds = kNewcomerAimSettleSeconds;
    h.aimWobbleDegrees = kNewcomerAimWobbleDegrees;
    h.fireWithinDegrees = kNewcomerFireWithinDegrees;
    h.clickGapSeconds = kNewcomerClickGapSeconds;
    h.onScreenOnly = true;
    h.keepsTarget = true;
    h.sightMetres = kNewcomerSightMetres;
    h.closeInMetres = kNewcomerCloseInMetres;
    h.medikitBelowHealth = kNewcomerMedikitBelowHealth;
    return h;
}

DemoBot::DemoBot(const LevelLayout& layout, BotHands hands) : hands_(hands), paths_(layout) {}

// Covers each axis and button this class sets. One that is added elsewhere must be added here too,
// or it would stay down after its first use. As Think begins with this call, a press lasts one
// frame unless it is made again.
void DemoBot::Release()
{
    for (const char* axis :
         {input_names::kMouseX, input_names::kMouseY, input_names::kHorizontal, input_names::kVertical})
    {
        Input::SetVirtualAxis(axis, 0.0f);
    }
    for (const char* button : {input_names::kFire1, input_names::kFire2, input_names::kReload,
                               input_names::kJump, input_names::kNextWeapon, input_names::kMedikit})
    {
        Input::SetVirtualButton(button, false);
    }
}

// ---- seeing ----

bool DemoBot::Sees(const View& view, const Vector3& point, const Transform& owner) const
{
    const Vector3 to = point - view.eye;
    const float distance = glm::length(to);
    // The lower limit guards the division by distance in the raycast below.
    if (distance > hands_.sightMetres || distance < 1e-3f)
    {
        return false;
    }
    if (hands_.onScreenOnly)
    {
        const float ahead = glm::dot(to, view.forward);
        if (ahead <= 0.0f)
        {
            return false;
        }
        // Up cross forward gives right here: (0,1,0) and (0,0,1) make (1,0,0).
        const Vector3 right = glm::cross(view.up, view.forward);
        const float halfHeight = view.tanHalfHeight * kScreenEdgeShare;
        // The picture's half height grows with depth. With a 60 degree view the tangent is 0.577,
        // so 10 m ahead a point may be 10 x 0.577 x 0.9 = 5.2 m above or below the middle, and at
        // 16:9 about 9.2 m to either side.
        if (std::fabs(glm::dot(to, view.up)) > ahead * halfHeight ||
            std::fabs(glm::dot(to, right)) > ahead * halfHeight * view.aspect)
        {
            return false;
        }
    }
    RaycastHit hit;
    // The ray runs a metre past the point, since the surface may lie behind it. The first thing
    // hit must belong to the owner, so anything standing in front hides it.
    return Physics::Raycast(view.eye, to / distance, hit, distance + 1.0f) && hit.collider != nullptr &&
           IsPartOf(&hit.collider->transform(), &owner);
}

// Writes aimPoint only when it returns true; a caller that just asks whether the enemy shows may
// pass null.
bool DemoBot::SeesEnemy(const View& view, const NpcBrain& enemy, Vector3* aimPoint) const
{
    // The chest when it shows, else the head over the cover.
    const Transform& t = enemy.transform();
    for (const float height : {kChestHeight, kHeadHeight})
    {
        const Vector3 point = t.position() + Vector3(0, height, 0);
        if (Sees(view, point, t))
        {
            if (aimPoint != nullptr)
            {
                *aimPoint = point;
            }
            return true;
        }
    }
    return false;
}

NpcBrain* DemoBot::ChooseTarget(const View& view)
{
    // A held target is kept while it lives and shows, even if another scores better. Otherwise the
    // aim would swing between two enemies of nearly equal score.
    if (NpcBrain* held = target_.Get();
        hands_.keepsTarget && held != nullptr && !held->isDead() && SeesEnemy(view, *held))
    {
        return held;
    }
    NpcBrain* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (NpcBrain* brain : NpcBrain::All())
    {
        if (!SeesEnemy(view, *brain))
        {
            continue;
        }
        // A person takes the one nearest the crosshair; the expert the nearest one.
        const Vector3 to = brain->transform().position() + Vector3(0, kChestHeight, 0) - view.eye;
        // The score is an angle for one kind of player and metres for the other. The two never
        // meet, because onScreenOnly is the same for all candidates.
        const float score = hands_.onScreenOnly ? Angle(view.forward, to) : glm::length(to);
        if (score < bestScore)
        {
            best = brain;
            bestScore = score;
        }
    }
    return best;
}

// Starts the clock and the aim error for a newly noticed enemy. Null just clears the target and
// leaves both as they were.
void DemoBot::NewTarget(NpcBrain* target)
{
    target_ = Handle<NpcBrain>(target);
    if (target == nullptr)
    {
        return;
    }
    // Engaging waits for this moment, drawn anew for each target: 0.35 to 0.5 s for the newcomer.
    reactUntil_ = Now() + Random::Range(hands_.reactionMinSeconds, hands_.reactionMaxSeconds);
    const float turn = Random::Range(0.0f, 360.0f) * kDeg2Rad;
    // The first aim misses in a random direction by half to all of the error, so 3.5 to 7 degrees
    // for the newcomer. AimOffset then wears it down.
    const float size = hands_.aimErrorDegrees * Random::Range(0.5f, 1.0f);
    aimError_ = Vector2(std::cos(turn), std::sin(turn)) * size;
}

// ---- thinking ----

void DemoBot::Think()
{
    // Letting go first means that the early returns below leave nothing pressed.
    Release();
    GameObject* player = GameObject::FindWithTag(tags::kPlayer);
    GameObject* cameraObject = GameObject::FindWithTag(tags::kMainCamera);
    View view;
    view.motor = player != nullptr ? player->GetComponent<FirstPersonMotor>() : nullptr;
    view.vitals = player != nullptr ? player->GetComponentInChildren<PlayerVitals>() : nullptr;
    // With no player or camera, a stopped clock or a dead player there is nothing to steer.
    if (view.motor == nullptr || cameraObject == nullptr || Time::timeScale <= 0.0f ||
        (view.vitals != nullptr && view.vitals->dead()))
    {
        return;
    }
    view.body = &player->transform();
    view.feet = player->transform().position();
    view.eye = cameraObject->transform().position();
    view.forward = cameraObject->transform().forward();
    view.up = cameraObject->transform().up();
    if (const Camera* camera = cameraObject->GetComponent<Camera>())
    {
        // fieldOfView is the full angle in degrees, hence the half; Sees uses the tangent for the
        // height and multiplies by the aspect for the width.
        view.tanHalfHeight = std::tan(camera->fieldOfView * 0.5f * kDeg2Rad);
        if (camera->aspect > 0.0f)
        {
            view.aspect = camera->aspect;
        }
    }

    if (view.vitals != nullptr)
    {
        // A negative lastHitPoints_ means that there is no earlier reading to compare with.
        // Healing raises the number and so does not count as a hit.
        if (lastHitPoints_ >= 0.0f && view.vitals->hitPoints < lastHitPoints_)
        {
            lookBackUntil_ = Now() + kLookBackSeconds;
        }
        lastHitPoints_ = view.vitals->hitPoints;
    }
    // Done before a course is chosen, so that healing and the shot count go on in each of them.
    UseMedikit(view);
    CountShots();

    NpcBrain* target = ChooseTarget(view);
    // Only a change may call NewTarget: doing it each frame would push the reaction deadline ahead
    // forever and the bot would never shoot.
    if (target != target_.Get())
    {
        NewTarget(target);
    }
    Vector3 aimPoint;
    // Asks again whether the enemy shows, this time to learn whether to aim at the chest or the
    // head.
    if (target != nullptr && Now() >= reactUntil_ && SeesEnemy(view, *target, &aimPoint))
    {
        Engage(view, aimPoint, Distance(view.feet, target->transform().position()), target->transform());
        return;
    }
    if (target == nullptr && Now() < lookBackUntil_)
    {
        // Shot from out of sight: turn to where it comes from, as the hit flash shows.
        NpcBrain* shooter = nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (NpcBrain* brain : NpcBrain::All())
        {
            const float d = Distance(view.feet, brain->transform().position());
            // Of the enemies that can see their target, the nearest is taken for the shooter; the
            // hit itself does not tell who fired.
            if (brain->canSeeTarget() && d < nearest)
            {
                shooter = brain;
                nearest = d;
            }
        }
        if (shooter != nullptr)
        {
            doing_ = "looking back";
            TurnTowards(view, shooter->transform().position() + Vector3(0, kChestHeight, 0));
            return;
        }
    }
    // Stays if Explore finds nothing to do.
    doing_ = "nothing";
    if (target == nullptr)
    {
        ReloadBetweenFights();
    }
    Explore(view);
    if (target != nullptr)
    {
        doing_ = "reacting";
        // Still taking in what came into sight: the feet go on, the hand waits.
        Input::SetVirtualAxis(input_names::kMouseX, 0.0f);
        Input::SetVirtualAxis(input_names::kMouseY, 0.0f);
    }
}

// `mark` is what may be hit without counting as in the way. A distance of 0 stands for a mark that
// does not fight back and switches off the sights, backing away and strafing.
void DemoBot::Engage(const View& view, const Vector3& point, float distance, const Transform& mark)
{
    doing_ = "shooting";
    goal_ = point;
    WeaponUnit* weapon = HeldWeapon();
    // This is the error before this frame's turn. It is measured to the point the hand aims at,
    // offset included, so a newcomer can fire while the aim error still makes the shot miss.
    const Vector2 error = TurnTowards(view, point);
    // An empty weapon is never fired: it is reloaded if spare ammo remains, else swapped for the
    // next one. While a reload runs nothing is pressed, so as not to ask for it twice.
    if (weapon != nullptr && weapon->bulletsLeft <= 0)
    {
        if (!weapon->reloading())
        {
            Input::SetVirtualButton(weapon->ammo > 0 ? input_names::kReload : input_names::kNextWeapon, true);
        }
    }
    else if (std::fabs(error.x) < hands_.fireWithinDegrees &&
             std::fabs(error.y) < hands_.fireWithinDegrees * 2.0f)
    {
        // Never through a hostage: the first thing along the view must not be one.
        RaycastHit hit;
        const bool hostageInWay = Physics::Raycast(view.eye, view.forward, hit, distance + 2.0f) &&
                                  hit.collider != nullptr && !IsPartOf(&hit.collider->transform(), &mark) &&
                                  hit.collider->gameObject().tag == fps::kHostageTag;
        // Semi-automatic weapons need a fresh press for every shot.
        const bool automatic = weapon == nullptr || weapon->stats.automatic;
        // Pressing on even frames alone leaves an odd frame, cleared by Release, in which the
        // button is up. The click gap then slows it to human speed: 0.22 s allows at most about
        // 4.5 shots a second.
        const bool press = !hostageInWay && (automatic || (Time::frameCount % 2 == 0 && Now() >= nextClick_));
        if (press)
        {
            Input::SetVirtualButton(input_names::kFire1, true);
            if (!automatic)
            {
                nextClick_ = Now() + hands_.clickGapSeconds;
            }
        }
    }
    // Down the sights at a distance: the spread narrows.
    if (distance > kAimDownSightsMetres && weapon != nullptr && !weapon->isMelee())
    {
        Input::SetVirtualButton(input_names::kFire2, true);
    }
    // Close in while far off; hold ground once near; give ground when hurt, to heal out of sight.
    if (view.vitals != nullptr && view.vitals->hitPoints < hands_.backAwayBelowHealth && distance > 0.0f)
    {
        Input::SetVirtualAxis(input_names::kVertical, -1.0f);
    }
    else if (distance > hands_.closeInMetres)
    {
        Input::SetVirtualAxis(input_names::kVertical, 1.0f);
    }
    // Side to side, at a pace a bullet in flight does not follow.
    if (hands_.strafeSeconds > 0.0f && distance > 0.0f)
    {
        if (Now() >= nextStrafeTurn_)
        {
            strafeSide_ = -strafeSide_;
            // The random length keeps the change of side from falling into a steady beat.
            nextStrafeTurn_ = Now() + hands_.strafeSeconds * Random::Range(0.6f, 1.4f);
        }
        Input::SetVirtualAxis(input_names::kHorizontal, strafeSide_);
    }
}

// Tries its errands in a fixed order and stops at the first that applies: health when hurt,
// enemies, targets in view, hostages, items, then the walk to a target not yet in view. Each
// errand sets the movement and view itself, so a branch that acts must return.
void DemoBot::Explore(const View& view)
{
    // A player left with a sliver of a hit point can take no heal: the pickup would stay where it
    // is and the walk to it would never end.
    if (view.vitals != nullptr && view.vitals->hitPoints < kSeekHealthBelow &&
        view.vitals->hitPoints >= PlayerVitals::kLeastHealable)
    {
        const KitPickup* health =
            Nearest<KitPickup>(view.feet,
                               [&](const KitPickup& p)
                               {
                                   return p.kind == KitPickupKind::Health &&
                                          Distance(view.feet, p.transform().position()) < kSeekHealthMetres;
                               });
        if (health != nullptr)
        {
            doing_ = "to health";
            WalkTo(view, health->transform().position());
            return;
        }
    }
    // The nearest on the minimap, kept until it falls: a new choice every frame would flick
    // between two of them.
    NpcBrain* hunted = hunted_.Get();
    if (hunted == nullptr || hunted->isDead())
    {
        hunted = nullptr;
        float nearestDistance = std::numeric_limits<float>::max();
        for (NpcBrain* brain : NpcBrain::All())
        {
            const float d = Distance(view.feet, brain->transform().position());
            if (d < nearestDistance)
            {
                hunted = brain;
                nearestDistance = d;
            }
        }
        hunted_ = Handle<NpcBrain>(hunted);
    }
    if (hunted != nullptr)
    {
        doing_ = "to an enemy";
        // The last argument marks the goal as moving, so WalkTo follows it in steps.
        WalkTo(view, hunted->transform().position(), BotPaths::kItemReachMetres, nullptr, true);
        return;
    }
    if (ShootTargets(view))
    {
        return;
    }
    if (const ZoneTrigger* rescue =
            Nearest<ZoneTrigger>(view.feet, [](const ZoneTrigger& z) { return !z.fired(); }))
    {
        doing_ = "to a hostage";
        WalkTo(view, rescue->transform().position());
        return;
    }
    if (const KitPickup* item =
            Nearest<KitPickup>(view.feet, [](const KitPickup& p) { return p.kind == KitPickupKind::Item; }))
    {
        doing_ = "to an item";
        WalkTo(view, BoundsCentre(*item));
        return;
    }
    // Reached when ShootTargets declined because the target was too far off or hidden; walking
    // nearer lets it succeed on a later frame.
    if (const ExplodeableObject* target = Nearest<ExplodeableObject>(view.feet, [](const ExplodeableObject& e)
                                                                     { return !e.isDetonated(); }))
    {
        doing_ = "to a target";
        WalkTo(view, BoundsCentre(*target), kTargetWalkReachMetres, &target->transform());
    }
}

// True means that it has taken over this frame's controls and Explore must do nothing more. It
// considers just the nearest target still standing, so a farther one in plain view is left for
// later.
bool DemoBot::ShootTargets(const View& view)
{
    ExplodeableObject* target =
        Nearest<ExplodeableObject>(view.feet, [](const ExplodeableObject& e) { return !e.isDetonated(); });
    if (target == nullptr)
    {
        return false;
    }
    const Vector3 centre = BoundsCentre(*target);
    const float distance = Distance(view.feet, target->transform().position());
    if (distance > kTargetShootMetres || !Sees(view, centre, target->transform()))
    {
        return false;
    }
    // The distance passed is 0, not the real one, for the reasons given at Engage.
    Engage(view, centre, 0.0f, target->transform());
    // Steps back while shooting, to get out of the blast. This has to follow Engage, as both write
    // the same axis.
    if (distance < kTargetSafeMetres)
    {
        Input::SetVirtualAxis(input_names::kVertical, -1.0f);
    }
    return true;
}

// Turns the view to the next waypoint and works out the keys from where the body faces now, so the
// feet go the right way while the view is still turning.
void DemoBot::WalkTo(const View& view, const Vector3& goal, float reachMetres, const Transform* owner,
                     bool moving)
{
    // A goal on the move (an enemy on patrol) is followed in steps, not cell by cell.
    const bool arrived =
        Distance(Vector3(view.feet.x, 0.0f, view.feet.z), Vector3(walkGoal_.x, 0.0f, walkGoal_.z)) < 1.0f;
    // With a moving goal, an enemy 2 m from the last goal keeps the old one and at 3.5 m it is
    // replaced. Coming within a metre of the old goal also renews it, or the bot would stand there
    // waiting.
    if (!moving || arrived || Distance(goal, walkGoal_) > kReplanMetres)
    {
        walkGoal_ = goal;
    }
    goal_ = walkGoal_;
    // If no path is found the bot heads straight for the goal.
    Vector3 waypoint = walkGoal_;
    if (paths_.Towards(walkGoal_, reachMetres, owner))
    {
        paths_.NextWaypoint(view.feet, waypoint);
    }
    // The waypoint is raised to eye height so that the view stays level instead of dropping to the
    // floor.
    TurnTowards(view, Vector3(waypoint.x, view.eye.y, waypoint.z));
    // The keys push towards the waypoint whichever way the view faces yet, as W and A together would.
    Vector3 to = waypoint - view.feet;
    to.y = 0.0f;
    if (glm::length(to) > 1e-3f)
    {
        to = Normalized(to);
        Vector3 ahead = view.body->forward();
        ahead.y = 0.0f;
        ahead = Normalized(ahead);
        // Ahead turned a quarter to the right: (0,0,1) gives (1,0,0).
        const Vector3 right(ahead.z, 0.0f, -ahead.x);
        Vector2 keys(glm::dot(to, right), glm::dot(to, ahead));
        // Scales the larger key to full, as a keyboard would. A waypoint 30 degrees to the right
        // gives (0.5, 0.87), which becomes (0.58, 1). Both cannot be zero, because `to` has length
        // one and lies in the plane of the two directions.
        keys /= std::max(std::fabs(keys.x), std::fabs(keys.y));
        Input::SetVirtualAxis(input_names::kHorizontal, keys.x);
        Input::SetVirtualAxis(input_names::kVertical, keys.y);
    }
    // Comes last because backing off must overwrite the walking keys set above.
    Unstick(view.feet);
}

void DemoBot::UseMedikit(const View& view)
{
    // Below the least a heal takes, a medikit would be spent for nothing.
    if (view.vitals == nullptr || view.vitals->hitPoints >= hands_.medikitBelowHealth ||
        view.vitals->hitPoints < PlayerVitals::kLeastHealable || Now() < nextMedikit_ ||
        PlayerPrefs::GetInt(prefkeys::kTotalMedikits, 0) <= 0)
    {
        return;
    }
    Input::SetVirtualButton(input_names::kMedikit, true);
    // Set at the press, as the health rises later; without it the still low reading would spend
    // another medikit on the next frame.
    nextMedikit_ = Now() + kMedikitGapSeconds;
    ++medikitsUsed_;
}

// ---- hands ----

void DemoBot::ReloadBetweenFights()
{
    WeaponUnit* weapon = HeldWeapon();
    // Melee weapons, a reload under way and an empty reserve are passed over. With the expert's
    // share of 0.6 and a clip of 30, 17 rounds left start a reload and 18 do not.
    if (weapon != nullptr && !weapon->isMelee() && !weapon->reloading() && weapon->ammo > 0 &&
        static_cast<float>(weapon->bulletsLeft) <
            hands_.reloadBelowShare * static_cast<float>(weapon->stats.bulletsPerClip))
    {
        Input::SetVirtualButton(input_names::kReload, true);
    }
}

// Works out shots from the drop in the clip since the last frame: 30 then 27 adds 3. A reload
// raises the number and adds nothing, and a change of weapon is skipped because the two clips
// cannot be compared.
void DemoBot::CountShots()
{
    WeaponUnit* weapon = HeldWeapon();
    if (weapon != nullptr && weapon == lastWeapon_.Get() && weapon->bulletsLeft < lastBullets_)
    {
        shotsFired_ += lastBullets_ - weapon->bulletsLeft;
    }
    lastWeapon_ = Handle<WeaponUnit>(weapon);
    lastBullets_ = weapon != nullptr ? weapon->bulletsLeft : 0;
}

Vector2 DemoBot::AimOffset()
{
    const float dt = FrameSeconds();
    if (hands_.aimSettleSeconds > 0.0f)
    {
        // Raising one half to dt over the half-life makes the error fade at the same pace at any
        // frame rate.
        aimError_ *= std::pow(0.5f, dt / hands_.aimSettleSeconds);
    }
    else
    {
        aimError_ = Vector2(0.0f);
    }
    if (hands_.aimWobbleDegrees <= 0.0f)
    {
        return aimError_;
    }
    if (Now() >= nextWobble_)
    {
        nextWobble_ = Now() + kWobbleSeconds;
        const float turn = Random::Range(0.0f, 360.0f) * kDeg2Rad;
        // The square root spreads the goals evenly over the disc; a plain random radius would
        // crowd them near the middle.
        wobbleGoal_ =
            Vector2(std::cos(turn), std::sin(turn)) * hands_.aimWobbleDegrees * std::sqrt(Random::value());
    }
    // Covers a share of the gap each frame, about 1/24 at 60 frames a second. The limit of 1 stops
    // a long frame from carrying it past the goal.
    wobble_ += (wobbleGoal_ - wobble_) * std::min(1.0f, dt / kWobbleSeconds);
    return aimError_ + wobble_;
}

// Turns part of the way to the point and returns the error as it stood before the turn. Each call
// moves AimOffset on by a frame, so a second call in one frame would settle the aim too fast.
Vector2 DemoBot::TurnTowards(const View& view, const Vector3& point)
{
    const FirstPersonMotor& motor = *view.motor;
    const Vector3 d = point - view.eye;
    const Vector2 offset = AimOffset();
    // Yaw 0 looks along +z and 90 along +x. Pitch grows downwards, hence the minus on the next
    // line.
    const float wantYaw = std::atan2(d.x, d.z) * kRad2Deg + offset.x;
    const float wantPitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg + offset.y;
    Vector2 error(DeltaAngle(motor.yaw(), wantYaw), wantPitch - motor.pitch());
    // Right behind: keep turning the way it already turns rather than flick back and forth.
    if (std::fabs(error.x) > kTurnAroundDegrees && error.x * lastTurn_ < 0.0f)
    {
        error.x = -error.x;
    }
    const float most = hands_.turnDegreesPerSecond * FrameSeconds();
    const float turnYaw = Clamp(error.x * hands_.turnTakesShare, -most, most);
    lastTurn_ = turnYaw;
    const float turnPitch = Clamp(error.y * hands_.turnTakesShare, -most, most);
    // Dividing by the sensitivity cancels the motor's own, so the turn in degrees does not depend
    // on the player's setting.
    Input::SetVirtualAxis(input_names::kMouseX, turnYaw / motor.sensitivity);
    // The motor lowers the pitch by Mouse Y (looking up is positive Y).
    Input::SetVirtualAxis(input_names::kMouseY,
                          -turnPitch / motor.sensitivity * (motor.invertY ? -1.0f : 1.0f));
    return error;
}

void DemoBot::Unstick(const Vector3& feet)
{
    // Little headway over a while of walking: snagged on something. Back off at a slant and hop,
    // as a person wiggles free, then walk on.
    const float now = Now();
    // While backing off, the walk is overruled and progress is not measured.
    if (now < backOffUntil_)
    {
        Input::SetVirtualAxis(input_names::kVertical, -1.0f);
        Input::SetVirtualAxis(input_names::kHorizontal, backOffSide_);
        Input::SetVirtualButton(input_names::kJump, true);
        return;
    }
    if (now - progressSince_ < kStuckSeconds)
    {
        return;
    }
    // Progress is checked once per 1.2 s of the clock. The 0.5 s of backing off falls within the
    // next such span, leaving about 0.7 s of walking before the bot is judged again.
    if (Distance(feet, progressFrom_) < kHeadwayMetres)
    {
        backOffUntil_ = now + kBackOffSeconds;
        backOffSide_ = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    }
    // The mark moves on whether or not the bot was stuck, so each check measures the latest
    // stretch alone.
    progressFrom_ = feet;
    progressSince_ = now;
}

} // namespace mordane

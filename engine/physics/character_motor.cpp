#include "engine/physics/character_motor.h"

#include <algorithm>
#include <cmath>

namespace mordane
{
namespace
{

// Room left between the swept capsule and what stops it, so the next sweep starts free.
constexpr float kContactGap = 0.005f;
// Ground this far below the swept capsule still counts as under its feet.
constexpr float kGroundProbe = 0.02f;
constexpr float kMinMove = 1.0e-5f;
constexpr float kMinSize = 1.0e-3f;
constexpr int kMaxSlides = 4;
constexpr int kMaxRecoveries = 4;
constexpr float kMinRecoverDepth = 1.0e-4f;
// A move is cut into pieces no longer than this share of what one step lift covers on the
// steepest walkable slope, with at most this many pieces.
constexpr float kMinPieceLength = 0.05f;
constexpr int kMaxPieces = 16;
// A character standing on the ground and asking for no move across is not swept again for this
// many moves in a row: nothing of its own has changed. It looks again after that, so ground
// taken from under it or a body pushed into it is met within a quarter of a second.
constexpr int kMaxRestingMoves = 15;
// Where the true surface under a contact is probed: a little inside the obstacle, from above.
constexpr float kEdgeProbeInset = 0.02f;
constexpr float kEdgeProbeHeight = 0.05f;
constexpr float kWalkableSlack = 1.0e-4f;
constexpr float kStepSlack = 0.01f;
// Room round a move's reach in the region its sweeps share.
constexpr float kRegionSlack = 0.05f;

} // namespace

CharacterMotor::CharacterMotor(PhysicsWorld& world, const CharacterMotorSettings& settings,
                               const Vector3& position, const Quaternion& rotation)
    : world_(world), settings_(settings), position_(position), rotation_(glm::normalize(rotation))
{
    settings_.radius = std::max(std::fabs(settings_.radius), kMinSize);
    settings_.stepOffset = std::max(0.0f, settings_.stepOffset);
    settings_.skinWidth = std::max(0.0f, settings_.skinWidth);
    ColliderDesc desc;
    desc.shape = ShapeDesc::Capsule(Radius(), settings_.height, CentreOffset());
    desc.kinematic = true;
    desc.layer = settings_.layer;
    desc.position = position_;
    desc.userData = settings_.userData;
    collider_ = world_.CreateCollider(desc);
}

CharacterMotor::~CharacterMotor()
{
    world_.DestroyCollider(collider_);
}

float CharacterMotor::Radius() const
{
    return std::max(settings_.radius, kMinSize);
}

float CharacterMotor::CylinderHeight() const
{
    return std::max(0.0f, settings_.height - 2.0f * Radius());
}

QueryFilter CharacterMotor::Filter() const
{
    QueryFilter f;
    f.mask = world_.CollisionMask(settings_.layer);
    f.hitTriggers = false;
    f.ignore = collider_;
    return f;
}

std::optional<RayHit> CharacterMotor::Cast(const Vector3& delta) const
{
    if (glm::length2(delta) < kMinMove * kMinMove)
    {
        return std::nullopt;
    }
    const Vector3 from = CentreAt(position_);
    return world_.CapsuleCast(Radius() + settings_.skinWidth, CylinderHeight(), from, from + delta, Filter());
}

bool CharacterMotor::LiftMeetsTheSame(ColliderId obstacle) const
{
    const auto sides = UprightSides(world_.ColliderPlacedShape(obstacle));
    if (!sides)
    {
        return false;
    }
    // The capsule's sphere centres now, and lifted by a step.
    const float low = CentreAt(position_).y - 0.5f * CylinderHeight();
    const float high = low + CylinderHeight();
    return sides->low <= high && sides->high >= low + settings_.stepOffset;
}

Vector3 CharacterMotor::SurfaceNormal(const RayHit& hit) const
{
    const float cosLimit = std::cos(settings_.slopeLimit * kDeg2Rad);
    if (hit.normal.y >= cosLimit - kWalkableSlack)
    {
        return hit.normal;
    }
    // The capsule's round bottom meets a step's edge at a slant; the step's top is what it
    // stands on. Look straight down just past the edge to see the real surface.
    const Vector3 inward = Normalized(Vector3(-hit.normal.x, 0.0f, -hit.normal.z));
    const Vector3 origin = hit.point + inward * kEdgeProbeInset + vec3::up * kEdgeProbeHeight;
    QueryFilter f = Filter();
    if (auto below = world_.Raycast(origin, vec3::down, 2.0f * kEdgeProbeHeight, f))
    {
        return below->normal;
    }
    return hit.normal;
}

void CharacterMotor::Recover()
{
    const float radius = Radius() + settings_.skinWidth;
    // Resting a contact gap away from everything is the usual case: nothing to push out of.
    if (world_.CapsuleSurelyClear(radius, CylinderHeight(), CentreAt(position_), Filter()))
    {
        return;
    }
    for (int i = 0; i < kMaxRecoveries; ++i)
    {
        const auto contacts = world_.CapsuleContacts(radius, CylinderHeight(), CentreAt(position_), Filter());
        const ShapeContact* deepest = nullptr;
        for (const ShapeContact& c : contacts)
        {
            if (c.depth > kMinRecoverDepth && (deepest == nullptr || c.depth > deepest->depth))
            {
                deepest = &c;
            }
        }
        if (deepest == nullptr)
        {
            return;
        }
        position_ += deepest->normal * (deepest->depth + kContactGap);
    }
}

CollisionFlags CharacterMotor::Slide(const Vector3& delta, bool horizontalOnly)
{
    CollisionFlags flags = CollisionFlags::None;
    Vector3 remaining = delta;
    Vector3 firstPlane(0.0f);
    int planes = 0;
    for (int i = 0; i < kMaxSlides; ++i)
    {
        const float length = glm::length(remaining);
        if (length < kMinMove)
        {
            break;
        }
        const auto hit = Cast(remaining);
        if (!hit)
        {
            position_ += remaining;
            break;
        }
        const Vector3 dir = remaining / length;
        const float travel = std::max(0.0f, hit->distance - kContactGap);
        position_ += dir * travel;
        flags |= CollisionFlags::Sides;
        Vector3 n = hit->normal;
        if (!horizontalOnly || !LiftMeetsTheSame(hit->collider))
        {
            stepMayHelp_ = true;
        }
        if (horizontalOnly)
        {
            // Walking, anything in the way is a wall: the step lift handles what can be climbed.
            n = Normalized(Vector3(n.x, 0.0f, n.z));
            if (n == vec3::zero)
            {
                break;
            }
        }
        remaining = dir * (length - travel);
        remaining -= n * glm::dot(remaining, n);
        if (planes == 1 && glm::dot(remaining, firstPlane) < 0.0f)
        {
            // In a crease between two surfaces: only along the line they share.
            const Vector3 crease = Normalized(glm::cross(firstPlane, n));
            remaining = crease * glm::dot(remaining, crease);
        }
        else if (planes >= 2)
        {
            break;
        }
        if (planes == 0)
        {
            firstPlane = n;
        }
        ++planes;
        // Never slide back against the wish: that is what makes corners jitter.
        if (glm::dot(remaining, delta) <= 0.0f)
        {
            break;
        }
    }
    return flags;
}

CollisionFlags CharacterMotor::MoveOnce(const Vector3& motion, bool allowStep)
{
    CollisionFlags flags = CollisionFlags::None;
    const Vector3 start = position_;
    const float startBottom = CentreAt(start).y - 0.5f * CylinderHeight() - Radius() - settings_.skinWidth;
    const bool wasGrounded = grounded_;
    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    const float horizontalLength = glm::length(horizontal);
    const float rising = std::max(motion.y, 0.0f);
    const float lift = allowStep && wasGrounded && horizontalLength > kMinMove ? settings_.stepOffset : 0.0f;

    // Up: the rise asked for, plus the step lift.
    float risen = 0.0f;
    if (rising + lift > kMinMove)
    {
        const auto hit = Cast(vec3::up * (rising + lift));
        risen = hit ? std::max(0.0f, hit->distance - kContactGap) : rising + lift;
        if (hit && rising > 0.0f && risen < rising)
        {
            flags |= CollisionFlags::Above;
        }
        position_.y += risen;
    }
    const float liftDone = std::max(0.0f, risen - rising);

    // Across.
    if (horizontalLength > kMinMove)
    {
        flags |= Slide(horizontal, true);
    }

    // Down: the fall asked for and the lift taken, reaching further to keep to the floor when it
    // was walking on it.
    const float cosLimit = std::cos(settings_.slopeLimit * kDeg2Rad);
    const bool stick = wasGrounded && motion.y <= 0.0f;
    const float drop = std::max(-motion.y, 0.0f) + liftDone;
    const float tanLimit = std::tan(Clamp(settings_.slopeLimit, 0.0f, 89.0f) * kDeg2Rad);
    const float stickReach = std::max(settings_.stepOffset, horizontalLength * tanLimit) + kGroundProbe;
    const float reach = drop + (stick ? stickReach : kGroundProbe);
    grounded_ = false;
    groundNormal_ = vec3::up;
    const auto hit = Cast(vec3::down * reach);
    if (!hit)
    {
        position_.y -= drop;
        return flags;
    }
    const float travel = std::max(0.0f, hit->distance - kContactGap);
    const Vector3 surface = SurfaceNormal(*hit);
    // An edge is stood on only as high as a step may be; anything higher was met with the
    // capsule's side, and a lift that ends there climbed a step that is too tall.
    const bool withinStep = hit->point.y <= startBottom + settings_.stepOffset + kStepSlack;
    bool walkable =
        hit->normal.y >= cosLimit - kWalkableSlack || (surface.y >= cosLimit - kWalkableSlack && withinStep);
    if (liftDone > 0.0f && !withinStep)
    {
        walkable = false;
    }
    if (walkable)
    {
        position_.y -= travel;
        grounded_ = true;
        groundNormal_ = surface;
        return flags | CollisionFlags::Below;
    }
    if (liftDone > 0.0f)
    {
        // The lift carried it onto ground too steep to stand on: walk that piece again without it,
        // so the slope stops it like a wall.
        position_ = start;
        grounded_ = wasGrounded;
        return MoveOnce(motion, false);
    }
    // Too steep: fall as far as asked, then slide down along the slope.
    position_.y -= std::min(travel, drop);
    if (hit->distance - kContactGap < drop)
    {
        stepMayHelp_ = true;
        Vector3 rest = vec3::down * (drop - travel);
        rest -= surface * glm::dot(rest, surface);
        flags |= CollisionFlags::Sides | Slide(rest, false);
    }
    return flags;
}

CollisionFlags CharacterMotor::Move(const Vector3& motion, float deltaSeconds)
{
    if (!enabled_)
    {
        return CollisionFlags::None;
    }
    const float horizontalLength = glm::length(Vector3(motion.x, 0.0f, motion.z));
    const bool resting =
        grounded_ && horizontalLength <= kMinMove && motion.y <= 0.0f && position_ == restPosition_;
    if (resting && restingMoves_ < kMaxRestingMoves)
    {
        ++restingMoves_;
        velocity_ = Vector3(0.0f);
        flags_ = CollisionFlags::Below;
        return flags_;
    }
    restingMoves_ = 0;
    Vector3 before = position_;
    CollisionFlags flags = CollisionFlags::None;
    {
        const PhysicsWorld::SweepRegion region(world_, MoveRegion(motion), collider_, Filter());
        Recover();
        before = position_;
        flags = MovePieces(motion, Pieces(motion));
    }
    velocity_ = deltaSeconds > 0.0f ? (position_ - before) / deltaSeconds : Vector3(0.0f);
    flags_ = flags;
    restPosition_ = position_;
    UpdateCollider();
    return flags;
}

int CharacterMotor::Pieces(const Vector3& motion) const
{
    const float horizontalLength = glm::length(Vector3(motion.x, 0.0f, motion.z));
    if (!grounded_ || settings_.stepOffset <= 0.0f || horizontalLength <= 0.0f)
    {
        return 1;
    }
    // On the steepest walkable slope, one piece must not rise more than one step lift.
    const float tanLimit = std::tan(Clamp(settings_.slopeLimit, 1.0f, 89.0f) * kDeg2Rad);
    const float piece = std::max(settings_.stepOffset / tanLimit, kMinPieceLength);
    return std::clamp(static_cast<int>(std::ceil(horizontalLength / piece)), 1, kMaxPieces);
}

Bounds CharacterMotor::MoveRegion(const Vector3& motion) const
{
    // Every sweep of a move stays inside: across by the move, up by the rise and a step lift,
    // down by the fall, a lift taken back and the reach that keeps it to the floor.
    const float radius = Radius() + settings_.skinWidth;
    const float across = glm::length(Vector3(motion.x, 0.0f, motion.z));
    const float rise = std::max(motion.y, 0.0f);
    const float fall = std::max(-motion.y, 0.0f);
    const float tanLimit = std::tan(Clamp(settings_.slopeLimit, 0.0f, 89.0f) * kDeg2Rad);
    const float stickReach = std::max(settings_.stepOffset, across * tanLimit) + kGroundProbe;
    const Vector3 centre = CentreAt(position_);
    const Vector3 half(radius + across + fall + kRegionSlack, radius + 0.5f * CylinderHeight(),
                       radius + across + fall + kRegionSlack);
    const Vector3 up(0.0f, rise + settings_.stepOffset + kRegionSlack, 0.0f);
    const Vector3 down(0.0f, fall + settings_.stepOffset + stickReach + kRegionSlack, 0.0f);
    return Bounds::FromMinMax(centre - half - down, centre + half + up);
}

CollisionFlags CharacterMotor::MovePieces(const Vector3& motion, int pieces)
{
    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < pieces; ++i)
    {
        const Vector3 piece = motion / static_cast<float>(pieces);
        const Vector3 from = position_;
        const bool wasGrounded = grounded_;
        const Vector3 wasNormal = groundNormal_;
        const bool mayStep = wasGrounded && settings_.stepOffset > 0.0f &&
                             glm::length(Vector3(piece.x, 0.0f, piece.z)) > kMinMove;
        // Walking on, the piece is tried flat first: on open ground that is the whole move, and
        // it saves sweeping the step lift up and back. Only a piece that meets something is tried
        // again lifted by a step's height.
        stepMayHelp_ = false;
        CollisionFlags pieceFlags = MoveOnce(piece, !mayStep);
        // Only sides too tall to step onto were met, standing straight up past where a lift would
        // carry the capsule: lifted, it would slide along them just the same.
        if (mayStep && HasFlag(pieceFlags, CollisionFlags::Sides) && stepMayHelp_)
        {
            // Lifted, it climbs what stopped it if that is a step; but the head may meet what the
            // walk itself passes under (a doorway's lintel): the flat piece when that gets further.
            const Vector3 flat = position_;
            const bool flatGrounded = grounded_;
            const Vector3 flatNormal = groundNormal_;
            const CollisionFlags flatFlags = pieceFlags;
            position_ = from;
            grounded_ = wasGrounded;
            groundNormal_ = wasNormal;
            pieceFlags = MoveOnce(piece, true);
            auto across = [&from](const Vector3& p)
            { return glm::length(Vector3(p.x - from.x, 0.0f, p.z - from.z)); };
            if (across(flat) > across(position_) + kMinMove)
            {
                position_ = flat;
                grounded_ = flatGrounded;
                groundNormal_ = flatNormal;
                pieceFlags = flatFlags;
            }
        }
        flags |= pieceFlags;
    }
    return flags;
}

void CharacterMotor::Teleport(const Vector3& position, const Quaternion& rotation)
{
    const Quaternion r = glm::normalize(rotation);
    const bool turned = r != rotation_;
    position_ = position;
    rotation_ = r;
    if (turned)
    {
        world_.SetColliderShape(collider_, ShapeDesc::Capsule(Radius(), settings_.height, CentreOffset()));
    }
    UpdateCollider();
}

void CharacterMotor::UpdateCollider()
{
    world_.SetColliderPose(collider_, position_, IdentityRotation());
}

void CharacterMotor::SetHeight(float height)
{
    if (height == settings_.height)
    {
        return;
    }
    settings_.height = height;
    world_.SetColliderShape(collider_, ShapeDesc::Capsule(Radius(), settings_.height, CentreOffset()));
}

void CharacterMotor::SetRadius(float radius)
{
    radius = std::max(std::fabs(radius), kMinSize);
    if (radius == settings_.radius)
    {
        return;
    }
    settings_.radius = radius;
    world_.SetColliderShape(collider_, ShapeDesc::Capsule(Radius(), settings_.height, CentreOffset()));
}

void CharacterMotor::SetCenter(const Vector3& center)
{
    if (center == settings_.center)
    {
        return;
    }
    settings_.center = center;
    world_.SetColliderShape(collider_, ShapeDesc::Capsule(Radius(), settings_.height, CentreOffset()));
}

void CharacterMotor::SetLayer(int layer)
{
    settings_.layer = layer;
    world_.SetColliderLayer(collider_, layer);
}

void CharacterMotor::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    world_.SetColliderEnabled(collider_, enabled);
}

} // namespace mordane

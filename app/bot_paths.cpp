#include "app/bot_paths.h"

#include "content/level_geometry.h"
#include "content/walk_grid.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_layers.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace mordane
{
namespace
{
constexpr int kUnreached = std::numeric_limits<int>::max();
// Looking this many cells ahead down the distance field walks smoother lines.
constexpr int kLookAheadCells = 6;
constexpr int kEscapeCells = 6;
// A bot squeezed onto blocked ground is this near free ground at most (the capsule is a little
// narrower than the clearance the cells keep).
constexpr float kLeaveBlockedMetres = 0.3f;
// Each cell off the way counts this many cells along it.
constexpr float kEscapeDetourWeight = 3.0f * 2.0f;
// The walk keeps this far off walls and door jambs where it can (the capsule and its skin), and
// squeezes through at the capsule's own width where it must (a narrow door set at an angle).
constexpr float kRoomyMetres = kPlayerRadiusMetres + 0.15f;
constexpr float kTightMetres = kPlayerRadiusMetres + 0.02f;
constexpr char kBlocked = 0;
constexpr char kTight = 1;
constexpr char kRoomy = 2;
// What a step into a cell costs: tight ground is taken only to get somewhere.
constexpr int kRoomyStep = 2;
constexpr int kTightStep = 7;
// A barrel is 0.6 m across, a crate 0.8 m.
constexpr float kPropFootprintMetres = 0.8f;
constexpr float kPropHeightMetres = 1.2f;
// A goal on blocked ground is seen from this high over the free cells round it.
constexpr float kSightCheckHeight = 1.0f;
} // namespace

BotPaths::BotPaths(const LevelLayout& layout)
{
    // Barrels and crates stand where the layout puts them until something moves them.
    std::vector<LevelBox> solids = LevelSolids(layout);
    for (const PropSpawn& prop : layout.props)
    {
        LevelBox box;
        box.position = prop.position;
        box.size = Vector3(kPropFootprintMetres, kPropHeightMetres, kPropFootprintMetres);
        box.yaw = prop.yaw;
        solids.push_back(box);
    }
    const WalkGrid grid(layout.arena, std::move(solids));
    columns_ = static_cast<int>(layout.arena.size.x / cell_);
    rows_ = static_cast<int>(layout.arena.size.y / cell_);
    origin_ = -layout.arena.size * 0.5f;
    free_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
    for (int z = 0; z < rows_; ++z)
    {
        for (int x = 0; x < columns_; ++x)
        {
            const Vector3 p = CentreOf({x, z});
            float room = grid.Clearance(p, kStepMetres, kPlayerHeightMetres);
            if (!grid.InsideArena(p, kRoomyMetres))
            {
                room = grid.InsideArena(p, kTightMetres) ? std::min(room, kTightMetres) : 0.0f;
            }
            free_[Index({x, z})] = room >= kRoomyMetres ? kRoomy : room >= kTightMetres ? kTight : kBlocked;
        }
    }
}

bool BotPaths::CellOf(const Vector3& p, Cell& c) const
{
    c.x = static_cast<int>(std::floor((p.x - origin_.x) / cell_));
    c.z = static_cast<int>(std::floor((p.z - origin_.y) / cell_));
    return Inside(c);
}

Vector3 BotPaths::CentreOf(const Cell& c) const
{
    return {origin_.x + (static_cast<float>(c.x) + 0.5f) * cell_, 0.0f,
            origin_.y + (static_cast<float>(c.z) + 0.5f) * cell_};
}

bool BotPaths::Towards(const Vector3& goalPoint, float reachMetres, const Transform* owner)
{
    Cell goal;
    if (!CellOf(goalPoint, goal))
    {
        return false;
    }
    const int goalIndex = static_cast<int>(Index(goal));
    if (goalIndex == goalIndex_)
    {
        return true;
    }
    goalIndex_ = goalIndex;
    distance_.assign(free_.size(), kUnreached);
    std::deque<Cell> open;
    if (free_[Index(goal)])
    {
        distance_[Index(goal)] = 0;
        open.push_back(goal);
    }
    else
    {
        // A goal on blocked ground (an item on a crate, an enemy against a wall): the walk ends on
        // a free cell within reach that sees it, so never on the far side of a wall.
        const int reachCells = static_cast<int>(std::ceil(reachMetres / cell_));
        for (int dz = -reachCells; dz <= reachCells; ++dz)
        {
            for (int dx = -reachCells; dx <= reachCells; ++dx)
            {
                const Cell c{goal.x + dx, goal.z + dz};
                if (!Inside(c) || !free_[Index(c)])
                {
                    continue;
                }
                Vector3 from = CentreOf(c);
                from.y = std::max(goalPoint.y, kSightCheckHeight);
                const Vector3 to = goalPoint - from;
                const float length = glm::length(to);
                RaycastHit hit;
                if (length > reachMetres ||
                    (length > 1e-3f &&
                     Physics::Raycast(from, to / length, hit, length, LayerBit(layers::kDefault),
                                      QueryTriggerInteraction::Ignore) &&
                     (owner == nullptr || hit.collider == nullptr ||
                      !hit.collider->transform().IsChildOf(owner))))
                {
                    continue;
                }
                distance_[Index(c)] = 0;
                open.push_back(c);
            }
        }
    }
    // Cheapest walk first; a cell already settled at less is skipped.
    using Entry = std::pair<int, int>; // distance, cell index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    for (const Cell& c : open)
    {
        queue.emplace(0, static_cast<int>(Index(c)));
    }
    while (!queue.empty())
    {
        const auto [d, index] = queue.top();
        queue.pop();
        if (d > distance_[static_cast<std::size_t>(index)])
        {
            continue;
        }
        const Cell c{index % columns_, index / columns_};
        const Cell next[4] = {{c.x + 1, c.z}, {c.x - 1, c.z}, {c.x, c.z + 1}, {c.x, c.z - 1}};
        for (const Cell& n : next)
        {
            if (!Inside(n) || free_[Index(n)] == kBlocked)
            {
                continue;
            }
            const int step = free_[Index(n)] == kRoomy ? kRoomyStep : kTightStep;
            if (d + step < distance_[Index(n)])
            {
                distance_[Index(n)] = d + step;
                queue.emplace(d + step, static_cast<int>(Index(n)));
            }
        }
    }
    return true;
}

bool BotPaths::ClearLine(const Vector3& from, const Vector3& to, bool leavingBlocked) const
{
    const float length = Distance(Vector3(from.x, 0.0f, from.z), Vector3(to.x, 0.0f, to.z));
    const int samples = static_cast<int>(std::ceil(length / (cell_ * 0.5f)));
    bool stillLeaving = leavingBlocked;
    for (int i = 1; i <= samples; ++i)
    {
        Cell c;
        if (!CellOf(from + (to - from) * (static_cast<float>(i) / static_cast<float>(samples)), c))
        {
            return false;
        }
        if (free_[Index(c)])
        {
            stillLeaving = false;
        }
        else if (!stillLeaving ||
                 static_cast<float>(i) * length / static_cast<float>(samples) > kLeaveBlockedMetres)
        {
            return false;
        }
    }
    return true;
}

bool BotPaths::NextWaypoint(const Vector3& from, Vector3& out) const
{
    Cell c;
    if (!CellOf(from, c) || distance_.empty())
    {
        return false;
    }
    if (distance_[Index(c)] == kUnreached)
    {
        // Squeezed onto blocked ground (by a door jamb, up to an item): on to a reached cell close
        // by, the one furthest down the way, so the walk goes on rather than back.
        float best = std::numeric_limits<float>::max();
        for (int dz = -kEscapeCells; dz <= kEscapeCells; ++dz)
        {
            for (int dx = -kEscapeCells; dx <= kEscapeCells; ++dx)
            {
                const Cell n{c.x + dx, c.z + dz};
                if (!Inside(n) || distance_[Index(n)] == kUnreached || !ClearLine(from, CentreOf(n), true))
                {
                    continue;
                }
                const float away = std::sqrt(static_cast<float>(dx * dx + dz * dz));
                const float score = static_cast<float>(distance_[Index(n)]) + kEscapeDetourWeight * away;
                if (score < best)
                {
                    best = score;
                    out = CentreOf(n);
                }
            }
        }
        return best < std::numeric_limits<float>::max();
    }
    Cell best = c;
    for (int step = 0; step < kLookAheadCells; ++step)
    {
        int bestD = distance_[Index(best)];
        Cell pick = best;
        for (int dz = -1; dz <= 1; ++dz)
        {
            for (int dx = -1; dx <= 1; ++dx)
            {
                const Cell n{best.x + dx, best.z + dz};
                if (Inside(n) && distance_[Index(n)] < bestD)
                {
                    bestD = distance_[Index(n)];
                    pick = n;
                }
            }
        }
        // Past the next cell, never a corner cut: the straight walk there stays on free ground.
        if (step > 0 && !ClearLine(from, CentreOf(pick)))
        {
            break;
        }
        best = pick;
    }
    if (best.x == c.x && best.z == c.z)
    {
        return false;
    }
    out = CentreOf(best);
    return true;
}

} // namespace mordane

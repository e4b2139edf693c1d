#include "app/bot_paths.h"

#include "content/level_geometry.h"
#include "content/walk_grid.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_layers.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace mordane
{
namespace
{
constexpr int kUnreached = std::numeric_limits<int>::max();
// Looking this many cells ahead down the distance field walks smoother lines.
constexpr int kLookAheadCells = 6;
// A little wider than the capsule, so the walk keeps off walls and door jambs.
constexpr float kClearanceMetres = kPlayerRadiusMetres + 0.05f;
// A goal on blocked ground is reached from free cells this near that see it (at least this high).
constexpr float kReachMetres = 1.6f;
constexpr int kReachCells = 7;
constexpr float kSightCheckHeight = 1.0f;
} // namespace

BotPaths::BotPaths(const LevelLayout& layout)
{
    const WalkGrid grid(layout.arena, LevelSolids(layout), kClearanceMetres);
    columns_ = static_cast<int>(layout.arena.size.x / cell_);
    rows_ = static_cast<int>(layout.arena.size.y / cell_);
    origin_ = -layout.arena.size * 0.5f;
    free_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
    for (int z = 0; z < rows_; ++z)
    {
        for (int x = 0; x < columns_; ++x)
        {
            free_[Index({x, z})] = grid.Fits(CentreOf({x, z})) ? 1 : 0;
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

bool BotPaths::Towards(const Vector3& goalPoint)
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
        for (int dz = -kReachCells; dz <= kReachCells; ++dz)
        {
            for (int dx = -kReachCells; dx <= kReachCells; ++dx)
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
                if (length > kReachMetres ||
                    (length > 1e-3f && Physics::Raycast(from, to / length, length, LayerBit(layers::kDefault),
                                                        QueryTriggerInteraction::Ignore)))
                {
                    continue;
                }
                distance_[Index(c)] = 0;
                open.push_back(c);
            }
        }
    }
    while (!open.empty())
    {
        const Cell c = open.front();
        open.pop_front();
        const int d = distance_[Index(c)];
        const Cell next[4] = {{c.x + 1, c.z}, {c.x - 1, c.z}, {c.x, c.z + 1}, {c.x, c.z - 1}};
        for (const Cell& n : next)
        {
            if (!Inside(n) || !free_[Index(n)] || distance_[Index(n)] != kUnreached)
            {
                continue;
            }
            distance_[Index(n)] = d + 1;
            open.push_back(n);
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

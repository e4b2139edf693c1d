#include "app/bot_paths.h"

#include "content/level_geometry.h"
#include "content/walk_grid.h"

#include <deque>
#include <limits>

namespace mordane
{
namespace
{
constexpr int kUnreached = std::numeric_limits<int>::max();
// Looking this many cells ahead down the distance field walks smoother lines.
constexpr int kLookAheadCells = 3;
} // namespace

BotPaths::BotPaths(const LevelLayout& layout)
{
    const WalkGrid grid(layout.arena, LevelSolids(layout));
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
    distance_[Index(goal)] = 0;
    open.push_back(goal);
    while (!open.empty())
    {
        const Cell c = open.front();
        open.pop_front();
        const int d = distance_[Index(c)];
        const Cell next[4] = {{c.x + 1, c.z}, {c.x - 1, c.z}, {c.x, c.z + 1}, {c.x, c.z - 1}};
        for (const Cell& n : next)
        {
            // The goal's own cell may be blocked (an enemy against a wall): walk to its edge.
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

#pragma once
// The free ground of a level for a bot on foot: quarter-metre cells where the player's capsule
// fits, flooded outwards from a goal so that every cell knows its walking distance to it.
#include "content/level_layout.h"
#include "engine/core/math.h"

#include <vector>

namespace mordane
{

class Transform;

class BotPaths
{
  public:
    explicit BotPaths(const LevelLayout& layout);

    // Floods the distances from the cell under `goal` (again only when the goal cell changed); a
    // goal on blocked ground from the free cells within `reachMetres` that see it (a hit on
    // `owner`, the goal's own object, counts as seeing it). False when the goal is outside the arena.
    bool Towards(const Vector3& goal, float reachMetres = kItemReachMetres, const Transform* owner = nullptr);

    // How near the bot must get to what it walks to on blocked ground (an item on a crate).
    static constexpr float kItemReachMetres = 1.6f;
    // A point a few cells down the slope from `from`; false when there is no way on from there
    // (at the goal, off the grid, or cut off).
    bool NextWaypoint(const Vector3& from, Vector3& out) const;

  private:
    struct Cell
    {
        int x = 0;
        int z = 0;
    };
    bool CellOf(const Vector3& p, Cell& c) const;
    Vector3 CentreOf(const Cell& c) const;
    // Every cell along the straight line (past the first) is free; `leavingBlocked` lets the line
    // start on blocked ground, for a few centimetres, so long as it never meets more once off it.
    bool ClearLine(const Vector3& from, const Vector3& to, bool leavingBlocked = false) const;
    bool Inside(const Cell& c) const { return c.x >= 0 && c.z >= 0 && c.x < columns_ && c.z < rows_; }
    std::size_t Index(const Cell& c) const { return static_cast<std::size_t>(c.z * columns_ + c.x); }

    float cell_ = 0.25f;
    Vector2 origin_{0.0f};
    int columns_ = 0;
    int rows_ = 0;
    std::vector<char> free_;
    std::vector<int> distance_;
    int goalIndex_ = -1;
};

} // namespace mordane

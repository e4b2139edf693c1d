/*
 * Works out where a player of a given radius can walk in a level, by cutting the arena into square
 * cells. The constructor marks each cell free or blocked, FloodFrom spreads from a start across
 * the free cells, and the queries about reached cells read the marks of the latest flood, so
 * before one they find nothing. Fits, Clearance and BoxHolding measure against the boxes
 * themselves and do not depend on the cells. The cells describe ground level only, with their
 * centres at height 0.
 */
#include "content/walk_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/level_geometry.h"

namespace mordane
{
namespace
{

// Horizontal distance from `p` to the footprint of `box` (0 inside it).
float FootprintDistance(const LevelBox& box, const glm::vec3& p)
{
    // Turning the point by the opposite yaw brings it into the box's own axes, where the footprint
    // is a plain rectangle. For an unturned box of 4 by 2 at the origin, the point (5, 0, 5) gives
    // dx = 3, dz = 4 and a distance of 5.
    const glm::vec3 local = RotateYaw(p - box.position, -box.yaw);
    const float dx = std::max(std::abs(local.x) - box.size.x / 2.0f, 0.0f);
    const float dz = std::max(std::abs(local.z) - box.size.z / 2.0f, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

// Half the diagonal of the footprint: no point farther than this from the centre is inside.
float FootprintReach(const LevelBox& box)
{
    // Holds for every yaw, so callers need not turn the box: a 6 by 8 footprint reaches 5.
    return std::sqrt(box.size.x * box.size.x + box.size.z * box.size.z) / 2.0f;
}

// The cell along one axis that holds `offset` metres from the arena's edge, held within -1 .. count
// in floating point first: a box far outside the arena would overflow the int.
int CellAlong(float offset, int count)
{
    const float cell = std::floor(offset / WalkGrid::kCellMetres);
    return static_cast<int>(std::clamp(cell, -1.0f, static_cast<float>(count)));
}

} // namespace

WalkGrid::WalkGrid(const LevelArena& arena, std::vector<LevelBox> solids, float radius)
    : arena_(arena), solids_(std::move(solids)), radius_(radius)
{
    // Rounded up so that a leftover strip at the far edge still gets cells. The arena's size.y is
    // its extent along Z.
    columns_ = static_cast<int>(std::ceil(arena.size.x / kCellMetres));
    rows_ = static_cast<int>(std::ceil(arena.size.y / kCellMetres));
    free_.assign(static_cast<std::size_t>(columns_ * rows_), 1);
    reached_.assign(free_.size(), 0);
    for (int z = 0; z < rows_; ++z)
    {
        for (int x = 0; x < columns_; ++x)
        {
            // The margin keeps the whole width of the player inside the arena, not only his
            // centre.
            free_[Index(x, z)] = InsideArena(CellCentre(x, z), radius_) ? 1 : 0;
        }
    }
    // Each box only visits the cells under its inflated bounding square.
    for (const LevelBox& box : solids_)
    {
        // Boxes no higher than a step are walked over, and boxes that start at head height or
        // above are passed under; neither blocks a cell.
        if (!Blocks(box, kStepMetres, kPlayerHeightMetres))
        {
            continue;
        }
        const float reach = FootprintReach(box) + radius_;
        int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
        const glm::vec3 lo = box.position - glm::vec3(reach, 0.0f, reach);
        const glm::vec3 hi = box.position + glm::vec3(reach, 0.0f, reach);
        // The limits are cut to the grid. A box wholly beyond the low edge ends with x1 at -1,
        // below x0, so the loops do not run.
        x0 = std::max(0, CellAlong(lo.x + arena_.size.x / 2.0f, columns_));
        z0 = std::max(0, CellAlong(lo.z + arena_.size.y / 2.0f, rows_));
        x1 = std::min(columns_ - 1, CellAlong(hi.x + arena_.size.x / 2.0f, columns_));
        z1 = std::min(rows_ - 1, CellAlong(hi.z + arena_.size.y / 2.0f, rows_));
        for (int z = z0; z <= z1; ++z)
        {
            for (int x = x0; x <= x1; ++x)
            {
                // A cell exactly one radius away stays free, which agrees with the test in Fits.
                if (free_[Index(x, z)] && FootprintDistance(box, CellCentre(x, z)) < radius_)
                {
                    free_[Index(x, z)] = 0;
                }
            }
        }
    }
}

bool WalkGrid::Blocks(const LevelBox& box, float bottom, float top) const
{
    // The box's position is the middle of its base, so it fills heights from position.y to
    // position.y + size.y. Merely touching the band does not count as blocking.
    return box.position.y < top && box.position.y + box.size.y > bottom;
}

glm::vec3 WalkGrid::CellCentre(int x, int z) const
{
    return {-arena_.size.x / 2.0f + (static_cast<float>(x) + 0.5f) * kCellMetres, 0.0f,
            -arena_.size.y / 2.0f + (static_cast<float>(z) + 0.5f) * kCellMetres};
}

bool WalkGrid::CellOf(const glm::vec3& p, int& x, int& z) const
{
    // The outputs are written even when the result is false, and then hold -1 or the count on the
    // side that is off the grid. ReachedNear relies on this.
    x = CellAlong(p.x + arena_.size.x / 2.0f, columns_);
    z = CellAlong(p.z + arena_.size.y / 2.0f, rows_);
    return x >= 0 && z >= 0 && x < columns_ && z < rows_;
}

bool WalkGrid::InsideArena(const glm::vec3& p, float margin) const
{
    return std::abs(p.x) <= arena_.size.x / 2.0f - margin && std::abs(p.z) <= arena_.size.y / 2.0f - margin;
}

bool WalkGrid::Fits(const glm::vec3& p) const
{
    // The height band moves with the point, so this also works on raised floors, unlike the cells.
    return InsideArena(p, radius_) && Clearance(p, p.y + kStepMetres, p.y + kPlayerHeightMetres) >= radius_;
}

float WalkGrid::Clearance(const glm::vec3& p, float bottom, float top) const
{
    // Stays at the largest float when no box blocks, so Fits then depends on the arena's edge
    // alone.
    float nearest = std::numeric_limits<float>::max();
    for (const LevelBox& box : solids_)
    {
        if (Blocks(box, bottom, top))
        {
            nearest = std::min(nearest, FootprintDistance(box, p));
        }
    }
    return nearest;
}

// Gives the index of the first box holding the point, in the order the boxes were passed in, or
// -1. A point on a face is not inside, so feet resting on top of a box are not held by it.
int WalkGrid::BoxHolding(const glm::vec3& p) const
{
    for (std::size_t i = 0; i < solids_.size(); ++i)
    {
        const LevelBox& box = solids_[i];
        if (p.y > box.position.y && p.y < box.position.y + box.size.y)
        {
            const glm::vec3 local = RotateYaw(p - box.position, -box.yaw);
            if (std::abs(local.x) < box.size.x / 2.0f && std::abs(local.z) < box.size.z / 2.0f)
            {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

bool WalkGrid::FloodFrom(const glm::vec3& start)
{
    // Cleared before the start is checked, so a failed flood leaves nothing reached instead of old
    // marks.
    std::fill(reached_.begin(), reached_.end(), 0);
    int sx = 0, sz = 0;
    if (!CellOf(start, sx, sz) || !free_[Index(sx, sz)])
    {
        return false;
    }
    std::vector<int> open{Index(sx, sz)};
    // Cells are marked when pushed, not when popped, so none goes onto the stack twice.
    reached_[Index(sx, sz)] = 1;
    while (!open.empty())
    {
        const int cell = open.back();
        open.pop_back();
        // Undoes the row by row index: with 10 columns, cell 23 is x = 3, z = 2.
        const int cx = cell % columns_;
        const int cz = cell / columns_;
        for (int dz = -1; dz <= 1; ++dz)
        {
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int nx = cx + dx;
                const int nz = cz + dz;
                if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= columns_ || nz >= rows_)
                {
                    continue;
                }
                // A diagonal step needs both side cells free, so the capsule never squeezes
                // between two corners.
                if (dx != 0 && dz != 0 && (!free_[Index(nx, cz)] || !free_[Index(cx, nz)]))
                {
                    continue;
                }
                const int next = Index(nx, nz);
                if (free_[next] && !reached_[next])
                {
                    reached_[next] = 1;
                    open.push_back(next);
                }
            }
        }
    }
    return true;
}

bool WalkGrid::ReachedNear(const glm::vec3& p, float distance) const
{
    // One extra cell each way allows for the point lying anywhere within its own cell. The exact
    // distance test below drops what is too far.
    const int span = static_cast<int>(std::ceil(distance / kCellMetres)) + 1;
    int cx = 0, cz = 0;
    // The result is ignored on purpose: a point off the grid gets the nearest index just past the
    // edge, and the loops cut the range to real cells.
    CellOf(p, cx, cz);
    for (int z = std::max(0, cz - span); z <= std::min(rows_ - 1, cz + span); ++z)
    {
        for (int x = std::max(0, cx - span); x <= std::min(columns_ - 1, cx + span); ++x)
        {
            const glm::vec3 c = CellCentre(x, z);
            const float dx = c.x - p.x;
            const float dz = c.z - p.z;
            if (reached_[Index(x, z)] && dx * dx + dz * dz <= distance * distance)
            {
                return true;
            }
        }
    }
    return false;
}

// The size is the full width and depth of an unturned rectangle about the centre; heights are
// ignored and a cell centre on the border counts.
bool WalkGrid::ReachedInside(const glm::vec3& centre, const glm::vec3& size) const
{
    for (int z = 0; z < rows_; ++z)
    {
        for (int x = 0; x < columns_; ++x)
        {
            const glm::vec3 c = CellCentre(x, z);
            if (reached_[Index(x, z)] && std::abs(c.x - centre.x) <= size.x / 2.0f &&
                std::abs(c.z - centre.z) <= size.z / 2.0f)
            {
                return true;
            }
        }
    }
    return false;
}

int WalkGrid::ReachedCount() const
{
    // The marks are only 0 or 1, so counting the ones counts the cells.
    return static_cast<int>(std::count(reached_.begin(), reached_.end(), 1));
}

} // namespace mordane

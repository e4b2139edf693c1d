#pragma once
// Where the player's capsule can stand on the ground of a level, on a grid of small cells, and
// which of those cells can be walked to from a starting point. Boxes count as obstacles when they
// reach between a step and the top of the capsule, so lintels over doorways and kerbs do not.
#include <vector>

#include <glm/vec3.hpp>

#include "content/level_layout.h"

namespace mordane
{

inline constexpr float kPlayerRadiusMetres = 0.4f;
inline constexpr float kPlayerHeightMetres = 1.8f;
inline constexpr float kStepMetres = 0.3f;

class WalkGrid
{
  public:
    static constexpr float kCellMetres = 0.25f;

    WalkGrid(const LevelArena& arena, std::vector<LevelBox> solids, float radius = kPlayerRadiusMetres);

    // The capsule fits with its feet at `p` (exact test against the boxes and the arena edge).
    bool Fits(const glm::vec3& p) const;
    // Horizontal distance from `p` to the nearest box that reaches into the height band
    // [bottom, top]; a large number when there is none.
    float Clearance(const glm::vec3& p, float bottom, float top) const;
    // The index of a box whose volume holds `p`, or -1.
    int BoxHolding(const glm::vec3& p) const;
    bool InsideArena(const glm::vec3& p, float margin) const;

    // Marks every free cell joined to the one at `start` (eight neighbours, no corner cutting).
    // Returns false when `start` is not on a free cell.
    bool FloodFrom(const glm::vec3& start);
    // A reached cell lies within `distance` (horizontal) of `p`.
    bool ReachedNear(const glm::vec3& p, float distance) const;
    // A reached cell centre lies inside the box footprint of `centre` and `size` (axis aligned).
    bool ReachedInside(const glm::vec3& centre, const glm::vec3& size) const;
    int ReachedCount() const;

  private:
    int Index(int x, int z) const { return z * columns_ + x; }
    glm::vec3 CellCentre(int x, int z) const;
    bool CellOf(const glm::vec3& p, int& x, int& z) const;
    bool Blocks(const LevelBox& box, float bottom, float top) const;

    LevelArena arena_;
    std::vector<LevelBox> solids_;
    float radius_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<char> free_;
    std::vector<char> reached_;
};

} // namespace mordane

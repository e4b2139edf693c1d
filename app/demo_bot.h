#pragma once
// A player made of code: it sees the level as the player does (line of sight from the camera),
// walks the level's free ground towards the nearest living enemy, turns with the mouse axes,
// fires, reloads and switches weapons through the same named inputs a person presses.
#include "content/level_layout.h"
#include "engine/core/math.h"

#include <vector>

namespace mordane
{

class FirstPersonMotor;

class DemoBot
{
  public:
    explicit DemoBot(const LevelLayout& layout);

    // Looks at the scene and sets this frame's inputs. Call once before each frame.
    void Think();
    // Lets go of every input.
    void Release();

    int shotsFired() const { return shotsFired_; }

  private:
    struct Cell
    {
        int x = 0;
        int z = 0;
    };
    bool CellOf(const Vector3& p, Cell& c) const;
    Vector3 CentreOf(const Cell& c) const;
    void FloodFrom(const Cell& goal);
    // The next point to walk to from `from` towards the flooded goal.
    bool NextWaypoint(const Vector3& from, Vector3& out) const;
    // An enemy in sight, `distance` off: aim at its chest, fire or reload, close in while far.
    void Engage(const Vector3& enemy, float distance, const FirstPersonMotor& motor, const Vector3& eye);
    // An enemy out of sight: walk the free ground towards it.
    void WalkTowards(const Vector3& enemy, const FirstPersonMotor& motor, const Vector3& feet,
                     const Vector3& eye);
    // After a while without moving, steps aside and hops.
    void Unstick(const Vector3& feet);

    float cell_ = 0.5f;
    Vector2 origin_{0.0f};
    int columns_ = 0;
    int rows_ = 0;
    std::vector<char> free_;
    std::vector<int> distance_;
    int goalIndex_ = -1;

    bool triggerDown_ = false;
    int shotsFired_ = 0;
    float stuckTime_ = 0.0f;
    Vector3 lastPosition_{0.0f};
    float sidestep_ = 0.0f;
};

} // namespace mordane

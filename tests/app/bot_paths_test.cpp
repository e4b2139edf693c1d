// The bots' walking routes over a small yard: round a wall rather than through it, and to an item
// on a crate from the crate's own side of the wall it stands against.
#include "app/bot_paths.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

class BotPathsTest : public test::SceneTest
{
  protected:
    // A 20 m yard with a wall across its middle (x -6..6, z -0.2..0.2), in the layout and in physics.
    BotPathsTest()
    {
        layout.arena.size = {20.0f, 20.0f};
        LevelBox wall;
        wall.position = {0.0f, 0.0f, 0.0f}; // centre of the base
        wall.size = {12.0f, 3.0f, 0.4f};
        layout.boxes.push_back(wall);
        Box("Wall", {0.0f, 1.5f, 0.0f}, wall.size);
    }

    // Walks the waypoints from `from` (at most 200 of them); the points passed on the way.
    std::vector<Vector3> Walk(BotPaths& paths, Vector3 from)
    {
        std::vector<Vector3> route{from};
        Vector3 next;
        for (int i = 0; i < 200 && paths.NextWaypoint(from, next); ++i)
        {
            from = next;
            route.push_back(from);
        }
        return route;
    }

    // Whether a step between two route points passes through the wall.
    static bool CrossesTheWall(const Vector3& a, const Vector3& b)
    {
        if ((a.z < 0.0f) == (b.z < 0.0f))
        {
            return false;
        }
        const float t = a.z / (a.z - b.z);
        return std::abs(a.x + (b.x - a.x) * t) < 6.4f;
    }

    LevelLayout layout;
};

TEST_F(BotPathsTest, GoesRoundAWallToAGoalBehindIt)
{
    BotPaths paths(layout);
    const Vector3 goal{0.0f, 0.0f, 5.0f};
    ASSERT_TRUE(paths.Towards(goal));
    const std::vector<Vector3> route = Walk(paths, {0.0f, 0.0f, -5.0f});
    EXPECT_LT(Distance(route.back(), goal), 0.5f);
    for (std::size_t i = 1; i < route.size(); ++i)
    {
        EXPECT_FALSE(CrossesTheWall(route[i - 1], route[i])) << "step " << i;
    }
}

TEST_F(BotPathsTest, AnItemOnACrateAgainstTheWallIsReachedFromTheCratesSide)
{
    LevelBox crate;
    crate.position = {0.0f, 0.0f, 0.65f};
    crate.size = Vector3(0.9f);
    layout.boxes.push_back(crate);
    Box("Crate", {0.0f, 0.45f, 0.65f}, crate.size);
    BotPaths paths(layout);
    const Vector3 item{0.0f, 1.1f, 0.65f};
    ASSERT_TRUE(paths.Towards(item));
    const std::vector<Vector3> route = Walk(paths, {0.0f, 0.0f, -5.0f});
    EXPECT_GT(route.back().z, 0.2f) << "the walk ends beside the crate, not behind the wall";
    EXPECT_LT(Distance(Vector3(route.back().x, 0.0f, route.back().z), Vector3(item.x, 0.0f, item.z)),
              BotPaths::kItemReachMetres + 0.2f);
    for (std::size_t i = 1; i < route.size(); ++i)
    {
        EXPECT_FALSE(CrossesTheWall(route[i - 1], route[i])) << "step " << i;
    }
}

TEST_F(BotPathsTest, AGoalOutsideTheYardHasNoWay)
{
    BotPaths paths(layout);
    EXPECT_FALSE(paths.Towards({30.0f, 0.0f, 0.0f}));
}

} // namespace
} // namespace mordane

/*
 * Runs soldiers through a small level and checks where they end up: along patrol nodes, round a
 * wall, at their preferred distance from the player, and behind cover. Each of these tests tunes
 * the brain before it wakes, lets the simulation run for a set time and then measures positions,
 * so walking speeds, distances and run times have to be changed together. The cover search is also
 * called directly, without a brain, using nearly the same wall and starting point as the test of a
 * hurt soldier.
 */
#include "tests/kits/ai/soldiers.h"

#include "kits/ai/cover_search.h"
#include "kits/ai/patrol_node.h"

namespace mordane::test
{
namespace
{

Transform* Node(const Vector3& at, float waitSeconds)
{
    GameObject* o = GameObject::Create("Patrol Node");
    o->transform().SetPosition(at);
    o->AddComponent<PatrolNode>()->waitSeconds = waitSeconds;
    return &o->transform();
}

// Leaves height out, so that a soldier settling a little above the floor does not count as being
// away from a node on it.
float FlatDistance(const Vector3& a, const Vector3& b)
{
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

TEST_F(AiTest, PatrolWalksItsNodesInOrderAndLoops)
{
    Transform* a = Node({6, 0, 0}, 0.2f);
    Transform* b = Node({6, 0, 6}, 0.2f);
    NpcBrain* brain = Enemy(vec3::zero, 0.0f,
                            [&](NpcBrain& n)
                            {
                                n.patrolNodes = {a, b};
                                n.walkSpeed = 2.0f;
                            });
    Frames(1);
    EXPECT_EQ(brain->state(), NpcState::Patrol);
    // Starts well above any distance in this layout, so the first frame replaces it.
    float nearestA = 100.0f;
    float nearestB = 100.0f;
    // Each leg is 6 m at 2 m/s, about 3 s, plus a wait of 0.2 s, so the second node is reached
    // after roughly 6.2 s of the 8. The nearest approach is kept because the soldier walks on and
    // its final position would prove nothing.
    for (int i = 0; i < 8 * 60; ++i)
    {
        Frames(1);
        nearestA = std::min(nearestA, FlatDistance(brain->transform().position(), a->position()));
        nearestB = std::min(nearestB, FlatDistance(brain->transform().position(), b->position()));
    }
    EXPECT_LT(nearestA, 0.6f);
    EXPECT_LT(nearestB, 0.6f);
    // Round again: back at the first node.
    nearestA = 100.0f;
    // By now the soldier has left the second node and is still a few metres short of the first, so
    // the fresh minimum can only become small if it really comes back.
    for (int i = 0; i < 6 * 60; ++i)
    {
        Frames(1);
        nearestA = std::min(nearestA, FlatDistance(brain->transform().position(), a->position()));
    }
    EXPECT_LT(nearestA, 0.6f);
    EXPECT_LT(std::fabs(brain->transform().position().y), 0.15f) << "walks on the floor";
}

TEST_F(AiTest, WalksRoundAWallInTheWay)
{
    // A wall across the straight line; the node lies behind it.
    Wall({0, 1.5f, 4}, {3.0f, 3.0f, 0.4f});
    // The long wait outlasts the test, so the soldier is still at the node when its position is
    // read.
    Transform* goal = Node({0, 0, 8}, 100.0f);
    NpcBrain* brain = Enemy(vec3::zero, 0.0f,
                            [&](NpcBrain& n)
                            {
                                n.patrolNodes = {goal};
                                n.walkSpeed = 2.0f;
                            });
    // The straight 8 m would take 4 s at this speed; the rest is room for the way round the wall.
    Seconds(12.0f);
    EXPECT_LT(FlatDistance(brain->transform().position(), goal->position()), 1.0f);
}

TEST_F(AiTest, KeepsToItsPreferredDistance)
{
    Player({0, 0, 30});
    NpcBrain* brain = Enemy(vec3::zero, 0.0f,
                            [](NpcBrain& n)
                            {
                                n.preferredDistance = 12.0f;
                                n.distanceTolerance = 2.0f;
                                n.useCover = false;
                                // Has to exceed the 30 m starting distance, or the soldier might
                                // not see the player it should approach.
                                n.sightRange = 50.0f;
                                n.reactionDelay = 100.0f; // watch it move, not shoot
                            });
    Seconds(12.0f);
    const float d = FlatDistance(brain->transform().position(), {0, 0, 30});
    // The tolerance gives a band of 10 to 14 m; the limits here are a little wider to allow for
    // where it comes to a stop.
    EXPECT_GT(d, 9.0f);
    EXPECT_LT(d, 15.5f);
    EXPECT_EQ(brain->state(), NpcState::Combat);
}

// The player at the origin looks down +Z; a wall stands at z = 10.
class CoverTest : public AiTest
{
  protected:
    const Vector3 eye{0.0f, 1.6f, 0.0f};
};

TEST_F(CoverTest, FindsAPointBehindAWallHiddenFromThePlayer)
{
    Wall({0, 1.5f, 10}, {4.0f, 3.0f, 0.5f});
    // No frame runs in this test, so the new wall has to be handed to the physics scene before
    // anything is cast against it.
    Physics::SyncTransforms();
    CoverQuery q;
    q.from = {3.5f, 0.0f, 11.0f}; // past the wall's end, in the open
    q.threatEye = eye;
    q.radius = 6.0f;
    // Makes sure the starting point is exposed: the line from the eye to it crosses z = 10 at x =
    // 3.2, outside the wall's end at x = 2.
    ASSERT_FALSE(CoverSearch::HiddenFrom(eye, q.from + vec3::up * CoverSearch::kChestHeightMetres,
                                         CoverSearch::kWallReachMetres));
    const auto point = CoverSearch::Find(q);
    ASSERT_TRUE(point.has_value());
    // The wall's back face: its centre at 10 plus half its 0.5 m depth.
    EXPECT_GT(point->z, 10.25f) << "behind the wall";
    EXPECT_LT(std::fabs(point->x), 2.5f) << "within the wall's width";
    EXPECT_TRUE(CoverSearch::HiddenFrom(eye, *point + vec3::up * CoverSearch::kChestHeightMetres,
                                        CoverSearch::kWallReachMetres));
}

TEST_F(CoverTest, NoCoverInTheOpenOrBehindAFarWall)
{
    CoverQuery q;
    q.from = {4.0f, 0.0f, 9.0f};
    q.threatEye = eye;
    q.radius = 6.0f;
    // With nothing to hide behind, the search gives an empty result and not its best exposed
    // point.
    EXPECT_FALSE(CoverSearch::Find(q).has_value());
    // A wall far behind the samples hides nothing near them.
    Wall({0, 1.5f, 40}, {40.0f, 3.0f, 0.5f});
    Physics::SyncTransforms();
    EXPECT_FALSE(CoverSearch::Find(q).has_value());
}

TEST_F(AiTest, SeeksCoverWhenHurt)
{
    Player({0, 0, 0});
    Wall({0, 1.5f, 10}, {4.0f, 3.0f, 0.5f});
    NpcBrain* brain = Enemy({3.5f, 0, 11}, 180.0f,
                            [](NpcBrain& n)
                            {
                                n.coverSearchRadius = 6.0f;
                                // Longer than the 4 s run after the hit, so the soldier is still
                                // holding its cover when it is checked.
                                n.coverHoldSeconds = 5.0f;
                                n.reactionDelay = 100.0f;
                            });
    Seconds(0.5f);
    // The search for cover is set off by this hit, which is too light to kill.
    brain->ApplyDamage(5.0f);
    Seconds(4.0f);
    EXPECT_TRUE(brain->inCover());
    EXPECT_TRUE(CoverSearch::HiddenFrom({0, 1.6f, 0}, brain->transform().position() + vec3::up,
                                        CoverSearch::kWallReachMetres))
        << "it stands where the player cannot see it";
}

} // namespace
} // namespace mordane::test

/*
 * Checks rotation conventions, parent and child poses, object lookup and the seeded random
 * generator. The pose tests build small hierarchies, move the parent and read the child, so they
 * cover both the composed result and the change stamp that tells a reader the pose is out of date.
 * The random test stands apart from the scene fixture and reseeds the shared generator itself.
 */
#include "tests/engine/core/recorder.h"
#include "tests/support/scene_test.h"

#include <glm/gtc/epsilon.hpp>

namespace mordane::test
{
namespace
{

using TransformTest = SceneTest;

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps = 1e-4f)
{
    // The tolerance is absolute and applied to each component, so it suits the small coordinates
    // used here. Angles are compared with a looser one.
    if (glm::all(glm::epsilonEqual(a, b, eps)))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

TEST_F(TransformTest, EulerAxesFollowTheGameConvention)
{
    struct Case
    {
        Vector3 euler;
        Vector3 forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},   // a positive yaw turns right
        {{0, -90, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},  // a positive pitch looks down
        {{0, 180, 0}, {0, 0, -1}},
    };
    GameObject* o = GameObject::Create("o");
    for (const Case& c : cases)
    {
        o->transform().SetEulerAngles(c.euler);
        EXPECT_TRUE(Near(o->transform().forward(), c.forward));
    }
    // The angles lie in 0 to 360, the form in which they are read back, and the pitches stay away
    // from 90, where yaw and roll can no longer be told apart.
    for (const Vector3& e : {Vector3(10, 20, 30), Vector3(350, 45, 5), Vector3(0, 270, 0)})
    {
        EXPECT_TRUE(Near(EulerAngles(Euler(e)), e, 1e-2f));
    }
}

TEST_F(TransformTest, ParentAndChildWorldPoses)
{
    GameObject* rig = GameObject::Create("rig");
    GameObject* cam = GameObject::Create("cam", &rig->transform());
    rig->transform().SetPosition({10, 0, 0});
    rig->transform().SetEulerAngles({0, 90, 0});
    rig->transform().SetLocalScale({2, 2, 2});
    cam->transform().SetLocalPosition({0, 1, 1});
    // The local offset (0, 1, 1) is scaled by 2 to (0, 2, 2), turned by the 90 degree yaw to (2,
    // 2, 0), then moved by 10 along X.
    EXPECT_TRUE(Near(cam->transform().position(), {12, 2, 0}));
    EXPECT_TRUE(Near(cam->transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(cam->transform().lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(rig->transform().InverseTransformPoint({12, 2, 0}), {0, 1, 1}));
    // A direction ignores position and scale: the result keeps length 1 although the rig is scaled
    // by 2.
    EXPECT_TRUE(Near(rig->transform().TransformDirection({0, 0, 1}), {1, 0, 0}));

    const std::uint64_t before = cam->transform().changeStamp();
    rig->transform().SetPosition({0, 0, 0});
    EXPECT_NE(cam->transform().changeStamp(), before) << "a parent's move changes the child's stamp";

    // A second move before anyone read the child's pose still moves its stamp and its pose,
    // two levels down too (the stamp was taken, the pose was not).
    GameObject* eye = GameObject::Create("eye", &cam->transform());
    // Reading the stamp without the position matters: a pose that is already marked stale must
    // still get a new stamp on the second move.
    const std::uint64_t taken = eye->transform().changeStamp();
    rig->transform().SetPosition({1, 0, 0});
    const std::uint64_t afterFirst = eye->transform().changeStamp();
    EXPECT_GT(afterFirst, taken);
    rig->transform().SetPosition({5, 0, 0});
    EXPECT_GT(eye->transform().changeStamp(), afterFirst);
    // The scaled and turned offset (2, 2, 0) plus the rig's new x of 5 gives (7, 2, 0). The eye
    // has no offset of its own, so it shares the camera's position.
    EXPECT_TRUE(Near(eye->transform().position(), {7, 2, 0}));
    EXPECT_TRUE(Near(cam->transform().position(), {7, 2, 0}));
    eye->transform().SetParent(nullptr, true);

    // Re-parenting keeps the world pose when asked to.
    cam->transform().SetParent(nullptr, true);
    EXPECT_TRUE(Near(cam->transform().position(), {7, 2, 0}));
    EXPECT_EQ(rig->transform().childCount(), 0);
}

TEST_F(TransformTest, FindByNameTagAndPath)
{
    GameObject* hud = GameObject::Create("HUD");
    hud->tag = "HudMenu";
    GameObject* panel = GameObject::Create("Dialog", &hud->transform());
    GameObject::Create("Text", &panel->transform());
    EXPECT_EQ(GameObject::FindWithTag("HudMenu"), hud);
    // The path is a chain of child names below the transform, so it starts at "Dialog" and leaves
    // out "HUD".
    ASSERT_NE(hud->transform().Find("Dialog/Text"), nullptr);
    EXPECT_EQ(hud->transform().Find("Dialog/Nope"), nullptr);
    // Lookup by tag skips inactive objects: the single form gives null, the plural form an empty
    // list.
    hud->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("HudMenu"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("HudMenu").empty());
}

TEST(Random, SameSeedSameSequenceAndRangesHold)
{
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i)
    {
        first.push_back(Random::Range(1, 100));
    }
    Random::InitState(42);
    for (int i = 0; i < 100; ++i)
    {
        const int v = Random::Range(1, 100);
        EXPECT_EQ(v, first[static_cast<std::size_t>(i)]);
        EXPECT_GE(v, 1);
        // The integer range leaves out its upper bound, so values run from 1 to 99; the float
        // range below accepts both ends.
        EXPECT_LT(v, 100);
    }
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
    for (int i = 0; i < 1000; ++i)
    {
        const float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

} // namespace
} // namespace mordane::test

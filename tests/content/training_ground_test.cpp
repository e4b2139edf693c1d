// The shipped training ground as the game builds it: its ledges give air times either side of
// the two seconds a landing may take, the tunnel lets only a crouch through, the leaning ladder
// leads onto the deck, the pad brings the player back from the drop and the range's plates count.
#include "content/game_content.h"
#include "content/training_ground.h"
#include "game/state/scene_names.h"
#include "game/world/playercontroller.h"
#include "game/world/training_ground.h"
#include "game/world/training_target.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/text.h"
#include "kits/arms/arms_selector.h"
#include "kits/arms/look_rotator.h"
#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

namespace mordane
{
namespace
{

namespace in = input_names;

class TrainingGroundTest : public test::SceneTest
{
  protected:
    // Virtual input and the time scale are static and outlive a test. Several tests end with the
    // forward axis still held, which could set the next test's player walking. The destructor runs
    // even when an assertion ends a test early.
    ~TrainingGroundTest() override
    {
        Input::ClearAll();
        Time::timeScale = 1.0f;
    }

    void SetUp() override
    {
        ASSERT_EQ(RegisterGameContent(), "");
        SceneManager::LoadScene(names::kTrainingScene);
        Frames(2);
        player = GameObject::FindWithTag(tags::kPlayer);
        ASSERT_NE(player, nullptr);
        pc = player->GetComponent<playercontroller>();
        cc = player->GetComponent<CharacterController>();
        look = player->GetComponent<LookRotator>();
        ASSERT_NE(pc, nullptr);
        Seconds(1.5f); // past the first moments' jump lock-out
    }

    // Sets the player down at `feet` with a level look along `yaw`, where 0 faces +z and 90 faces
    // +x. The pause lets the controller find its ground and surroundings before a test reads them.
    // Input already held stays held.
    void PutAt(const Vector3& feet, float yaw)
    {
        player->transform().SetPosition(feet);
        look->SetLook(yaw, 0.0f);
        Seconds(0.3f);
    }
    Vector3 Feet() const { return player->transform().position(); }
    // Steps frames until `done` holds or the time is used up. The condition is tested before each
    // frame, so none runs if it already holds, and once more at the end, so success on the last
    // frame counts. It is called many times and must only look, not change anything.
    bool Until(const std::function<bool()>& done, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kStep) && !done(); ++i)
        {
            Frame();
        }
        return done();
    }
    // A missing object or text gives "(none)", so the comparison fails with a readable message and
    // no null pointer is followed.
    static std::string Shown(const char* name)
    {
        GameObject* o = GameObject::Find(name);
        return o != nullptr && o->GetComponent<Text>() != nullptr ? o->GetComponent<Text>()->text : "(none)";
    }

    GameObject* player = nullptr;
    playercontroller* pc = nullptr;
    CharacterController* cc = nullptr;
    LookRotator* look = nullptr;
};

// One way off an edge: where the player stands, which way he walks and what the landing must look
// like. The air time must lie strictly between minAir and maxAir.
struct LedgeCase
{
    const char* what;
    Vector3 feet;
    float yaw; // walking this way, off the edge
    bool jump;
    float landsAt; // feet height after the fall
    float minAir;
    float maxAir;
    bool hurts;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its text; without
// it the struct would be printed as raw bytes.
void PrintTo(const LedgeCase& c, std::ostream* os)
{
    *os << c.what;
}

class LedgeTest : public TrainingGroundTest, public ::testing::WithParamInterface<LedgeCase>
{
};

TEST_P(LedgeTest, AirTimeOffEachLedge)
{
    const LedgeCase& c = GetParam();
    PutAt(c.feet, c.yaw);
    ASSERT_TRUE(cc->isGrounded());
    Input::SetVirtualAxis(in::kVertical, 1.0f);
    Input::SetVirtualButton(in::kJump, c.jump);
    ASSERT_TRUE(Until([&] { return !cc->isGrounded(); }, 3.0f));
    // Jump is released as soon as he is off the ground, because a button still held at touchdown
    // could start a second jump and spoil the air time and height read below.
    Input::SetVirtualButton(in::kJump, false);
    ASSERT_TRUE(Until([&] { return cc->isGrounded(); }, 5.0f));
    const float air = pc->airSeconds();
    EXPECT_GT(air, c.minAir);
    EXPECT_LT(air, c.maxAir);
    EXPECT_NEAR(Feet().y, c.landsAt, 0.2f);
    // Anything under 1000 hit points counts as hurt. The harmful cases need more than 2.1 s in the
    // air and the harmless ones stay under 1.3 s, so none lands close to the two-second limit.
    EXPECT_EQ(pc->hitpointsLeft() < 1000.0f, c.hurts) << "air time " << air;
}

using namespace training;
// Each start is one metre inside the edge he walks towards: yaw 0 goes with the z edge, yaw 90
// with the x edge. The jumping cases repeat a walking case from the same spot, with a later window
// for the extra time in the air.
INSTANTIATE_TEST_SUITE_P(
    Ledges, LedgeTest,
    ::testing::Values(
        LedgeCase{"off the tower into the drop",
                  {0.0f, kTowerMax.y, kTowerMax.z - 1.0f},
                  0.0f,
                  false,
                  kDropFloor,
                  2.1f,
                  2.6f,
                  true},
        LedgeCase{"jumping off the tower into the drop",
                  {0.0f, kTowerMax.y, kTowerMax.z - 1.0f},
                  0.0f,
                  true,
                  kDropFloor,
                  2.4f,
                  3.0f,
                  true},
        LedgeCase{"off the tower's side into the yard",
                  {kTowerMax.x - 1.0f, kTowerMax.y, 13.0f},
                  90.0f,
                  false,
                  0.0f,
                  0.5f,
                  1.0f,
                  false},
        LedgeCase{
            "off the deck", {kDeckMax.x - 1.0f, kDeckMax.y, 7.0f}, 90.0f, false, 0.0f, 0.4f, 0.8f, false},
        LedgeCase{"jumping off the deck",
                  {kDeckMax.x - 1.0f, kDeckMax.y, 7.0f},
                  90.0f,
                  true,
                  0.0f,
                  0.8f,
                  1.3f,
                  false}));

TEST_F(TrainingGroundTest, OnlyACrouchGetsThroughTheTunnel)
{
    const float middleX = (kTunnelMin.x + kTunnelMax.x) * 0.5f;
    PutAt({middleX, 0.0f, kTunnelMin.z - 2.0f}, 0.0f);
    Input::SetVirtualAxis(in::kVertical, 1.0f);
    Seconds(2.0f);
    EXPECT_LT(Feet().z, kTunnelMin.z) << "standing, the roof stops him at the mouth";

    // Crouch is a toggle: one frame's press is enough, and he stays down after the release.
    // Forward is still held from the first half, so he starts into the tunnel by himself.
    Input::SetVirtualButton(in::kCrouch, true);
    Frame();
    Input::SetVirtualButton(in::kCrouch, false);
    ASSERT_TRUE(pc->isCrouching());
    ASSERT_TRUE(Until([&] { return Feet().z > kTunnelMin.z + 3.0f; }, 8.0f)) << "crouched he crawls in";
    // In the open a second press would stand him up; three metres in, the roof must make the
    // controller refuse it.
    Input::SetVirtualButton(in::kCrouch, true);
    Frame();
    Input::SetVirtualButton(in::kCrouch, false);
    Frame();
    EXPECT_TRUE(pc->isCrouching()) << "no standing up under the roof";
}

TEST_F(TrainingGroundTest, TheLeaningLadderLeadsOntoTheDeck)
{
    // The horizontal distance between the ladder's foot and its top, from its angle off upright. A
    // ladder leaning 15 degrees against a 4 m deck, for example, would have its foot 4 * tan(15°),
    // about 1.07 m, out from the edge.
    const float lean = std::tan(kLeaningLadderDegrees * kDeg2Rad) * kDeckMax.y;
    PutAt({kDeckMin.x - lean - 0.6f, 0.0f, (kDeckMin.z + kDeckMax.z) * 0.5f}, 90.0f);
    ASSERT_TRUE(pc->climbladder) << "at its foot";
    Input::SetVirtualButton(in::kJump, true);
    Frame();
    Input::SetVirtualButton(in::kJump, false);
    Input::SetVirtualAxis(in::kVertical, 1.0f);
    ASSERT_TRUE(Until([&] { return pc->isClimbing(); }, 1.0f));
    // Being grounded is not enough, as he also is at the ladder's foot, so he must have passed the
    // deck's edge as well.
    ASSERT_TRUE(Until([&] { return cc->isGrounded() && Feet().x > kDeckMin.x + 0.3f; }, 8.0f));
    EXPECT_NEAR(Feet().y, kDeckMax.y, 0.1f);
}

TEST_F(TrainingGroundTest, ThePadOnTheDropsFloorBringsThePlayerBackToTheStart)
{
    PutAt({0.0f, kDropFloor, kReturnPad.z - kReturnPadSize.z}, 0.0f);
    Input::SetVirtualAxis(in::kVertical, 1.0f);
    // The drop's floor lies far below the yard, and walking along it cannot raise his feet above
    // -1, so only the pad can make this true.
    ASSERT_TRUE(Until([&] { return Feet().y > -1.0f; }, 4.0f));
    // Forward is let go before the wait; otherwise he would walk away from the start point and
    // miss the half-metre tolerance.
    Input::SetVirtualAxis(in::kVertical, 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(Distance(Feet(), kSpawn), 0.0f, 0.5f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(TrainingGroundTest, AShotPlateFallsCountsAndStandsBackUp)
{
    TrainingTarget* first = nullptr;
    for (TrainingTarget* t : FindObjectsOfType<TrainingTarget>())
    {
        // Picks the plate with the smallest z, so the test does not depend on the order in which
        // the objects are found.
        first = first == nullptr || t->transform().position().z < first->transform().position().z ? t : first;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Shown("TargetsText"), "TARGETS DOWN 0/5");
    // Aim at the plate's middle, a metre and a half up.
    const Vector3 eye = Feet() + Vector3(0.0f, pc->camerahighposition, 0.0f);
    const Vector3 to = first->transform().position() + Vector3(0.0f, 1.45f, 0.0f) - eye;
    // Turns the direction into look angles. Yaw is measured from +z towards +x, so 3 m right and 3
    // m ahead gives 45 degrees. Pitch is negated because looking up is negative: 1 m up at 10 m
    // away gives about -5.7.
    look->SetLook(std::atan2(to.x, to.z) * kRad2Deg, -std::atan2(to.y, std::hypot(to.x, to.z)) * kRad2Deg);
    Seconds(0.5f);
    ASSERT_TRUE(player->GetComponent<ArmsSelector>()->Fire());
    // No frame runs between the shot and this check, so the hit must be settled inside Fire(). The
    // texts are read only after some frames have passed.
    EXPECT_TRUE(first->down());
    Seconds(0.5f);
    EXPECT_EQ(Shown("TargetsText"), "TARGETS DOWN 1/5");
    EXPECT_EQ(Shown("HitsText"), "HITS 1");
    // Half a second has already gone by since the hit, which leaves that much margin over the
    // plate's full time down and rising.
    Seconds(first->downSeconds + first->riseSeconds);
    EXPECT_FALSE(first->down());
    EXPECT_EQ(Shown("TargetsText"), "TARGETS DOWN 0/5");
    // The number of plates down falls back to 0 when the plate stands up, but the hit count is a
    // running total and stays at 1.
    EXPECT_EQ(TrainingGround::Instance()->hits(), 1);
}

} // namespace
} // namespace mordane

/*
 * Drives a FirstPersonMotor through virtual buttons and axes and checks where the player ends up,
 * how the view turns and how the capsule changes. Each test starts from a player already settled
 * on the floor, then sets input, runs frames and compares position, yaw, pitch or state with the
 * motor's own tunable fields. An axis or held button keeps its value across frames until a test
 * resets it, so the order of the steps within a test matters.
 */
#include "tests/support/scene_test.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/tags.h"
#include "engine/physics/character_controller.h"
#include "kits/fps/first_person_motor.h"

namespace mordane::test
{
namespace
{

class MotorTest : public SceneTest
{
  protected:
    void SetUp() override
    {
        Floor();
        player = GameObject::Create("Player");
        player->tag = tags::kPlayer;
        player->layer = layers::kPlayer;
        // A centre of 0.9 with a height of 1.8 puts the bottom of the capsule at the player's
        // origin, so position() is the point at the feet.
        cc = player->AddComponent<CharacterController>();
        cc->SetHeight(1.8f);
        cc->SetRadius(0.4f);
        cc->SetCenter({0.0f, 0.9f, 0.0f});
        player->AddComponent<AudioSource>(); // footsteps
        rig = GameObject::Create("CameraRig", &player->transform());
        rig->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        motor = player->AddComponent<FirstPersonMotor>();
        Seconds(0.5f); // settle on the ground
    }

    void Hold(const char* button, bool down) { Input::SetVirtualButton(button, down); }
    // The button is down for exactly one frame, and that frame has run when this returns, so a
    // test can check the effect of the press at once.
    void Press(const char* button)
    {
        Hold(button, true);
        Frames(1);
        Hold(button, false);
    }
    Vector3 position() const { return player->transform().position(); }

    GameObject* player = nullptr;
    GameObject* rig = nullptr;
    CharacterController* cc = nullptr;
    FirstPersonMotor* motor = nullptr;
};

TEST_F(MotorTest, WalksAndRunsAtTheirSpeedsAlongTheFacing)
{
    ASSERT_TRUE(motor->grounded());
    Input::SetVirtualAxis("Vertical", 1.0f);
    const Vector3 start = position();
    Seconds(1.0f);
    EXPECT_NEAR(position().z - start.z, motor->walkSpeed, 0.3f);
    EXPECT_NEAR(position().x, start.x, 0.01f);

    Hold("Run", true);
    const Vector3 mid = position();
    Seconds(1.0f);
    EXPECT_NEAR(position().z - mid.z, motor->runSpeed, 0.3f);
    EXPECT_TRUE(motor->running());
    EXPECT_TRUE(sound().WasPlayed(clips::kFootstep) || sound().WasPlayed("footstep_2"));

    // Running is only forwards: backwards with the run key held walks.
    Input::SetVirtualAxis("Vertical", -1.0f);
    const Vector3 back = position();
    Seconds(1.0f);
    EXPECT_NEAR(back.z - position().z, motor->walkSpeed, 0.3f);
    EXPECT_FALSE(motor->running());
    Input::SetVirtualAxis("Vertical", 0.0f);
    Hold("Run", false);

    // At yaw 0 forward is +z; at yaw 90 the same Vertical input must move the player along +x and
    // leave z nearly unchanged.
    motor->SetLook(90.0f, 0.0f);
    Input::SetVirtualAxis("Vertical", 1.0f);
    const Vector3 turned = position();
    Seconds(0.5f);
    EXPECT_GT(position().x - turned.x, 1.5f);
    EXPECT_NEAR(position().z, turned.z, 0.05f);
}

TEST_F(MotorTest, LookTurnsTheBodyAndPitchesTheRigWithinLimits)
{
    motor->sensitivity = 0.5f; // below 1 works as well as above
    Input::SetVirtualAxis("Mouse X", 3.0f);
    // Ten frames of 3.0 at sensitivity 0.5 add up to 15 degrees.
    Frames(10);
    Input::SetVirtualAxis("Mouse X", 0.0f);
    EXPECT_NEAR(motor->yaw(), 15.0f, 1e-3f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 15.0f, 1e-3f);

    Input::SetVirtualAxis("Mouse Y", 1.0f); // mouse up looks up: negative pitch
    Frames(4);
    EXPECT_NEAR(motor->pitch(), -2.0f, 1e-3f);
    // One frame asks for 500 degrees (1000 x 0.5), far past the limit, so the pitch stops at -85.
    Input::SetVirtualAxis("Mouse Y", 1000.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(motor->pitch(), -85.0f);
    // The yaw sits on the body and the pitch on the rig below it, so the rig's world forward must
    // combine both.
    EXPECT_NEAR(Angle(rig->transform().forward(), Euler(-85.0f, 15.0f, 0.0f) * vec3::forward), 0.0f, 0.1f);

    motor->invertY = true;
    // The axis is still at 1000, so the inverted step runs from one limit right to the other in a
    // single frame.
    Frames(1);
    EXPECT_FLOAT_EQ(motor->pitch(), 85.0f);
    Input::SetVirtualAxis("Mouse Y", 0.0f);
}

TEST_F(MotorTest, RecoilKicksTheViewUpAndSettles)
{
    motor->AddRecoil(3.0f);
    Frames(1);
    EXPECT_LT(motor->pitch(), 0.0f);
    Seconds(1.0f);
    // The recoil has to end at zero itself; a decay that merely came near it would fail this
    // comparison.
    EXPECT_FLOAT_EQ(motor->pitch(), 0.0f);
}

TEST_F(MotorTest, CrouchShrinksTheCapsuleLowersTheEyesAndSlowsTheWalk)
{
    Press("Crouch");
    EXPECT_TRUE(motor->crouching());
    EXPECT_FLOAT_EQ(cc->height(), motor->crouchingHeight);
    // The capsule shrinks within the frame of the press, while the eyes are given up to a second
    // to come down.
    Seconds(1.0f);
    EXPECT_NEAR(rig->transform().localPosition().y, motor->crouchingEyeHeight, 1e-3f);
    Input::SetVirtualAxis("Vertical", 1.0f);
    // Crouching wins over the run key: the distance covered must match crouchSpeed.
    Hold("Run", true);
    const Vector3 start = position();
    Seconds(1.0f);
    EXPECT_NEAR(position().z - start.z, motor->crouchSpeed, 0.3f);
    Input::SetVirtualAxis("Vertical", 0.0f);
    Hold("Run", false);

    // No room above: staying down.
    Box("Low Roof", position() + Vector3(0.0f, 1.6f, 0.0f), {3.0f, 0.2f, 3.0f});
    Frames(1);
    Press("Crouch");
    EXPECT_TRUE(motor->crouching());
}

TEST_F(MotorTest, JumpLeavesTheGroundAndGravityBringsItBack)
{
    const float ground = position().y;
    Press("Jump");
    Seconds(0.25f);
    EXPECT_FALSE(motor->grounded());
    EXPECT_GT(position().y, ground + 0.5f);
    Seconds(1.0f);
    EXPECT_TRUE(motor->grounded());
    EXPECT_NEAR(position().y, ground, 0.05f);
}

TEST_F(MotorTest, NothingMovesWhileGameTimeStandsStill)
{
    Time::timeScale = 0.0f;
    Input::SetVirtualAxis("Vertical", 1.0f);
    Input::SetVirtualAxis("Mouse X", 5.0f);
    const Vector3 start = position();
    Frames(30);
    EXPECT_EQ(position(), start);
    // Mouse look adds up per frame with no time factor, as the 15 degrees in the look test show,
    // so a zero time step would not hold it by itself; yaw is therefore checked as well as
    // position.
    EXPECT_FLOAT_EQ(motor->yaw(), 0.0f);
}

} // namespace
} // namespace mordane::test

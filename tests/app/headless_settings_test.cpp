#include "app/headless_settings.h"

#include "engine/core/tags.h"
#include "engine/graphics/render_settings.h"
#include "kits/fps/camera_rig.h"
#include "kits/fps/first_person_motor.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

class HeadlessSettingsTest : public test::SceneTest
{
  protected:
    // A player and its camera, as a level's template makes them (with the template's own look).
    void SpawnPlayer()
    {
        engine.BeginBuild();
        GameObject* player = GameObject::Create("Player");
        player->tag = tags::kPlayer;
        motor = player->AddComponent<FirstPersonMotor>();
        GameObject* camera = GameObject::Create("Camera", &player->transform());
        camera->tag = tags::kMainCamera;
        rig = camera->AddComponent<CameraRig>();
        engine.EndBuild();
    }

    HeadlessSettings& keeper = engine.AddSystem<HeadlessSettings>();
    FirstPersonMotor* motor = nullptr;
    CameraRig* rig = nullptr;
};

TEST_F(HeadlessSettingsTest, TheLookReachesThePlayerAtOnceAndEveryNewOne)
{
    ASSERT_EQ(keeper.Set("sensitivity", "0.5"), "");
    ASSERT_EQ(keeper.Set("invertY", "true"), "");
    ASSERT_EQ(keeper.Set("fieldOfView", "90"), "");
    SpawnPlayer();
    Frame();
    EXPECT_FLOAT_EQ(motor->sensitivity, 0.5f);
    EXPECT_TRUE(motor->invertY);
    EXPECT_FLOAT_EQ(rig->defaultFieldOfView, 90.0f);

    // Changed while the player is there (the pause screen's settings): at once, not next level.
    ASSERT_EQ(keeper.Set("sensitivity", "3.5"), "");
    EXPECT_FLOAT_EQ(motor->sensitivity, 3.5f);

    // The next level's player gets them on its first frame.
    Destroy(&motor->gameObject());
    Frame();
    SpawnPlayer();
    EXPECT_FLOAT_EQ(motor->sensitivity, 2.0f); // the template's
    Frame();
    EXPECT_FLOAT_EQ(motor->sensitivity, 3.5f);
    EXPECT_FLOAT_EQ(rig->defaultFieldOfView, 90.0f);

    // A change the game makes to the player itself is kept as the player's.
    motor->sensitivity = 1.25f;
    Frame();
    EXPECT_EQ(keeper.Get("sensitivity"), "1.25");
    EXPECT_FLOAT_EQ(motor->sensitivity, 1.25f);
}

TEST_F(HeadlessSettingsTest, BindingsAndQualityReachTheEngineAndTheWindowIsOnlyKept)
{
    ASSERT_EQ(keeper.Set("Jump", "j,gamepad:a"), "");
    EXPECT_EQ(Input::bindings().FormatOne("Jump"), "Jump=j,gamepad:a");
    EXPECT_NE(keeper.Set("Jump", "escape"), "");
    EXPECT_EQ(Input::bindings().FormatOne("Jump"), "Jump=j,gamepad:a");
    EXPECT_EQ(keeper.Get("Jump"), "j,gamepad:a");

    ASSERT_EQ(keeper.Set("quality", "4"), "");
    EXPECT_EQ(RenderSettings::qualityLevel, 4);

    ASSERT_EQ(keeper.Set("window", "1600x900"), "");
    ASSERT_EQ(keeper.Set("fullscreen", "true"), "");
    EXPECT_EQ(keeper.Get("window"), "1600x900");
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_FALSE(Screen::fullScreen());
    for (const WindowSize& size : keeper.WindowSizes())
    {
        EXPECT_LE(size.width, HeadlessSettings::kDisplayWidth);
        EXPECT_LE(size.height, HeadlessSettings::kDisplayHeight);
    }
}

} // namespace
} // namespace mordane

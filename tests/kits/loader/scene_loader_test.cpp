/*
 * Takes the shared SceneLoader through loads between two small registered scenes, frame by frame.
 * SetUp enters the menu scene through SceneManager directly; the tests then ask the loader for a
 * level, step frames and check the active scene, the screen and the progress. A load doesn't
 * finish inside LoadLevel, so its result shows only after enough frames have been stepped.
 */
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/loader/scene_loader.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mordane::test
{
namespace
{

class SceneLoaderTest : public test::SceneTest
{
  protected:
    // Each scene creates one named object, so a test can tell by Find which scene is live. The
    // direct load of scene 0 is the first one in LoadCount.
    void SetUp() override
    {
        SceneManager::Register(0, "MainMenu", [] { GameObject::Create("menu thing"); });
        SceneManager::Register(1, "Chapters", [] { GameObject::Create("level thing"); });
        SceneManager::LoadScene(0);
        Frames(1);
    }
};

TEST_F(SceneLoaderTest, LoadsBehindItsScreenWhileTheBarFills)
{
    SceneLoader& loader = SceneLoader::Instance();
    EXPECT_FALSE(loader.screenShown());
    ASSERT_TRUE(loader.LoadLevel("Chapters"));
    EXPECT_TRUE(loader.screenShown());
    EXPECT_FLOAT_EQ(loader.progress(), 0.0f);
    ASSERT_TRUE(loader.loadingLabel);
    EXPECT_EQ(loader.loadingLabel->text, "Loading");

    // The screen is the topmost canvas while it shows.
    const auto canvases = Canvas::RootCanvases();
    ASSERT_FALSE(canvases.empty());
    EXPECT_EQ(&canvases.back()->gameObject(), loader.loadingScreen.Get());

    // Held for the minimum time: the old scene stays while the bar rises.
    float last = loader.progress();
    // The minimum show time in frames, less two, so the loop ends just before the switch and the
    // six frames stepped after it carry the load through.
    const int holdFrames = static_cast<int>(SceneLoader::kMinimumShowSeconds / kStep) - 2;
    for (int i = 0; i < holdFrames; ++i)
    {
        Frames(1);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "MainMenu") << "frame " << i;
        ASSERT_TRUE(loader.screenShown());
        EXPECT_GE(loader.progress(), last);
        last = loader.progress();
    }
    EXPECT_GT(last, 0.5f);
    EXPECT_LT(last, 1.0f);

    Frames(6);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Chapters");
    EXPECT_NE(GameObject::Find("level thing"), nullptr);
    EXPECT_EQ(GameObject::Find("menu thing"), nullptr);
    EXPECT_FALSE(loader.screenShown());
    EXPECT_FALSE(loader.isLoading());
    EXPECT_FLOAT_EQ(loader.progress(), 1.0f);
    EXPECT_EQ(&SceneLoader::Instance(), &loader) << "the shared loader outlives the scene";
}

TEST_F(SceneLoaderTest, LoadsWhileTheGameIsPaused)
{
    Time::timeScale = 0.0f;
    ASSERT_TRUE(SceneLoader::Instance().LoadLevel("Chapters"));
    // The frames cover the minimum show time with four to spare. Game time stands still here, so
    // the loader can't depend on it to finish.
    Frames(static_cast<int>(SceneLoader::kMinimumShowSeconds / kStep) + 4);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Chapters");
    EXPECT_FALSE(SceneLoader::Instance().screenShown());
}

TEST_F(SceneLoaderTest, UnknownSceneIsAnErrorNamingItAndNoScreenStays)
{
    SceneLoader& loader = SceneLoader::Instance();
    EXPECT_FALSE(loader.LoadLevel("Atlantis"));
    EXPECT_TRUE(Log::RecentContains("Atlantis"));
    EXPECT_FALSE(loader.screenShown());
    Frames(60);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    // The one load counted is the one from SetUp.
    EXPECT_EQ(SceneManager::LoadCount(), 1);
}

TEST_F(SceneLoaderTest, SecondRequestDuringALoadIsRefused)
{
    SceneLoader& loader = SceneLoader::Instance();
    ASSERT_TRUE(loader.LoadLevel("Chapters"));
    EXPECT_FALSE(loader.LoadLevel("MainMenu"));
    Frames(60);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Chapters");
    // These are the load from SetUp and the one for Chapters; the refused request is neither
    // counted nor kept for later.
    EXPECT_EQ(SceneManager::LoadCount(), 2) << "one load only";
    EXPECT_TRUE(loader.LoadLevel("MainMenu")) << "free again once the screen went";
}

} // namespace
} // namespace mordane::test

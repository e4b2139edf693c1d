// One ads controller for the whole run: made on demand from its template, found when a scene
// carries one, kept across scene loads, and a later scene's copy removes itself.
#include "game/ads/zv_ads_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

class AdsControllerTest : public test::SceneTest
{
  protected:
    void SetUp() override
    {
        Resources::Register("AdsController",
                            []
                            {
                                GameObject* o = GameObject::Create("FromTemplate");
                                o->AddComponent<zv_AdsController>();
                                return o;
                            });
        // A scene that carries its own controller.
        SceneManager::Register(0, "MainMenu",
                               [] { GameObject::Create("SceneCopy")->AddComponent<zv_AdsController>(); });
    }
    static int Controllers() { return static_cast<int>(FindObjectsOfType<zv_AdsController>().size()); }
};

TEST_F(AdsControllerTest, OneControllerFromTheTemplateKeptAcrossSceneLoads)
{
    zv_AdsController* made = zv_AdsController::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "FromTemplate(Clone)");
    EXPECT_EQ(zv_AdsController::Instance(), made);
    Frames(1);
    for (int load = 0; load < 2; ++load)
    {
        SceneManager::LoadScene(0);
        Frames(2);
        EXPECT_EQ(zv_AdsController::Instance(), made) << "load " << load;
        EXPECT_EQ(Controllers(), 1) << "the scene's copy removed itself";
    }
}

TEST_F(AdsControllerTest, AControllerInTheSceneIsFoundBeforeOneIsMade)
{
    SceneManager::LoadScene(0);
    Frames(1);
    zv_AdsController* found = zv_AdsController::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().name, "SceneCopy");
    EXPECT_EQ(Controllers(), 1);
}

} // namespace
} // namespace mordane

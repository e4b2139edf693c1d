/*
 * Checks two sides of a sky level: what clearing it does to the stored progress, and when the
 * squad's chopper appears in its mission. Both hang on the shared Constants, where the load kind,
 * the selected level and the sky level together say whether a sky level is being played. The
 * progress test writes the preferences and that state, calls SkyLevelCleared and reads the
 * preferences back. The chopper tests set the state first, then build a DropFixture and run
 * frames, watching through a handle whether the drop still exists.
 */
#include "game/menus_alt/sky_levels.h"
#include "game/menus_alt/squad_drop_sky.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"
#include "game/world/chopper_move.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <string>

namespace mordane
{
namespace
{

class SkyLevelsTest : public test::SceneTest
{
  protected:
    // A sky level counts as played only when skyLevel equals the mission. Passing different
    // numbers, such as sky level 3 with mission 4, or 0 with 3, sets up a mission that must leave
    // the wheel's progress alone.
    static void PlayMission(int mission, int skyLevel)
    {
        Constants& state = Constants::Get();
        state.sceneToLoad = LevelKind::Mission;
        state.selectedLevel = mission;
        state.skyLevel = skyLevel;
    }
};

TEST_F(SkyLevelsTest, ClearingTheNewestSkyLevelOpensTheNextOnTheWheel)
{
    struct Case
    {
        const char* what;
        // Progress moves only when the level cleared is unlocked + 1: with 5 unlocked, clearing
        // level 6 stores 6 and turns the wheel to 7, while clearing level 3 again changes neither
        // value.
        int unlocked;
        int current;
        int skyLevel;
        int mission;
        int unlockedAfter;
        int currentAfter;
    };
    const Case cases[] = {
        {"the first level of a new player", 0, 1, 1, 1, 1, 2},
        {"the newest level", 5, 6, 6, 6, 6, 7},
        {"a level cleared before", 5, 3, 3, 3, 5, 3},
        {"the last level: the wheel stays on it", 11, 12, 12, 12, 12, 12},
        {"a mission from the mode menu", 2, 3, 0, 3, 2, 3},
        {"the clear screen's next mission after a sky level", 2, 3, 3, 4, 2, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlayerPrefs::SetInt(prefkeys::kUnlockedLevelsSky, c.unlocked);
        PlayerPrefs::SetInt(prefkeys::kCurrentLevelSky, c.current);
        PlayMission(c.mission, c.skyLevel);
        SkyLevelCleared();
        // The -1 default makes a missing key fail the comparison instead of passing as a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kUnlockedLevelsSky, -1), c.unlockedAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kCurrentLevelSky, -1), c.currentAfter);
    }
    // Survival never moves the wheel on.
    PlayerPrefs::SetInt(prefkeys::kUnlockedLevelsSky, 0);
    PlayerPrefs::SetInt(prefkeys::kCurrentLevelSky, 1);
    PlayMission(1, 1);
    // Overrides the Mission kind that PlayMission has just set. The other values match the first
    // row above, which does advance, so the load kind alone must hold the progress at 0.
    Constants::Get().sceneToLoad = LevelKind::Survival;
    SkyLevelCleared();
    EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kUnlockedLevelsSky, -1), 0);
}

// The squad's chopper as the mission scene builds it, over a spawn point facing +x.
struct DropFixture
{
    explicit DropFixture(bool spawnPoint = true)
    {
        if (spawnPoint)
        {
            GameObject* spawn = GameObject::Create("PlayerSpawner");
            spawn->tag = names::kPlayerSpawner;
            spawn->transform().SetPositionAndRotation({10.0f, 0.0f, 5.0f}, Euler(0.0f, 90.0f, 0.0f));
        }
        GameObject* chopper = GameObject::Create("SquadChopper");
        drop = chopper->AddComponent<SquadDropSky>();
        for (int i = 0; i < 3; ++i)
        {
            drop->models.emplace_back(
                GameObject::Create("Chopper" + std::to_string(i), &chopper->transform()));
        }
        drop->mover = chopper->AddComponent<chopperMove>();
        drop->exit = &GameObject::Create("SquadChopperExit")->transform();
    }
    // A handle rather than a raw pointer, because the drop is destroyed during the tests and they
    // ask afterwards whether it is still there.
    Handle<SquadDropSky> drop;
};

TEST_F(SkyLevelsTest, TheChosenChopperHoversWhereItSetTheSquadDownThenFliesOff)
{
    // Index 2 is the third model, so the loop below expects models 0 and 1 to be switched off.
    PlayerPrefs::SetInt(prefkeys::kSelectedVahicleSky, 2);
    Constants::Get().skyLevel = 4;
    Constants::Get().sceneToLoad = LevelKind::Mission;
    Constants::Get().selectedLevel = 4;
    DropFixture f;
    Frame();
    ASSERT_TRUE(f.drop);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(f.drop->models[static_cast<std::size_t>(i)]->activeSelf(), i == 2) << "chopper " << i;
    }
    // Ahead of the spawn point is +x here: the offset's "ahead" lies along x, its "left" along +z.
    const Vector3 hover = Vector3(10.0f, 0.0f, 5.0f) + Euler(0.0f, 90.0f, 0.0f) * SquadDropSky::kHoverOffset;
    Transform& chopper = f.drop->transform();
    EXPECT_NEAR(glm::distance(chopper.position(), hover), 0.0f, 1e-3f);
    // The yaw of 90 degrees carries the offset's z onto world x. A hover point that ignored the
    // spawn's rotation would not get this far along x; one unit is left as slack.
    EXPECT_GT(chopper.position().x, 10.0f + SquadDropSky::kHoverOffset.z - 1.0f);

    // Stops 0.1 s short of the end of the hover. The next second crosses that end, leaving about
    // 0.9 s of climbing to be seen.
    Seconds(SquadDropSky::kHoverSeconds - 0.1f);
    EXPECT_NEAR(glm::distance(chopper.position(), hover), 0.0f, 1e-3f);
    Seconds(1.0f);
    EXPECT_GT(chopper.position().y, hover.y); // climbing away
    Seconds(SquadDropSky::kFlightSeconds);
    EXPECT_FALSE(f.drop);
    // The exit point is an object of its own, not a child of the chopper, so its removal has to be
    // checked separately.
    EXPECT_EQ(GameObject::Find("SquadChopperExit"), nullptr);
}

TEST_F(SkyLevelsTest, OtherMissionsHaveNoSquadChopper)
{
    struct Case
    {
        const char* what;
        int skyLevel;
        int mission;
        bool spawnPoint;
    };
    const Case cases[] = {{"from the mode menu", 0, 4, true},
                          {"the next mission after a sky level", 4, 5, true},
                          {"a level without a spawn point", 4, 4, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Declared before the state and the fixture, so both are set up within this case's own
        // game and the fixture goes away before it.
        test::TestGame game;
        Constants::Get().sceneToLoad = LevelKind::Mission;
        Constants::Get().skyLevel = c.skyLevel;
        Constants::Get().selectedLevel = c.mission;
        DropFixture f(c.spawnPoint);
        game.Frames(2);
        EXPECT_FALSE(f.drop);
    }
}

} // namespace
} // namespace mordane

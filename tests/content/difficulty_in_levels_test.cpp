// The shipped missions and survival waves as the game builds them: each soldier fights as the
// difficulty ramp says for its mission or its wave.
#include "content/game_content.h"
#include "game/mission/difficulty_ramp.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"
#include "game/survival/my_wave_manager.h"

#include "engine/core/scene_manager.h"
#include "kits/ai/npc_brain.h"
#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

struct LevelCase
{
    const char* name;
    bool survival;
    int stage; // mission or wave
};

class DifficultyInLevelsTest : public test::SceneTest, public ::testing::WithParamInterface<LevelCase>
{
};

TEST_P(DifficultyInLevelsTest, EverySoldierFightsAsItsStageSays)
{
    const LevelCase& c = GetParam();
    ASSERT_EQ(RegisterGameContent(), "");
    Constants& state = Constants::Get();
    if (c.survival)
    {
        // The choice of level goes into the shared Constants before the load, because LoadScene
        // itself is handed just a scene name.
        state.sceneToLoad = LevelKind::Survival;
        SceneManager::LoadScene(names::kSurvivalScene);
        Frames(2);
        ASSERT_NE(MyWaveManager::Instance(), nullptr);
        // Jumps straight to the wanted wave, so the twentieth needs no nineteen played before it.
        // The frame after it runs before the soldiers are counted.
        MyWaveManager::Instance()->StartWaveNow(c.stage);
        Frames(1);
    }
    else
    {
        state.sceneToLoad = LevelKind::Mission;
        state.selectedLevel = c.stage;
        // Both chapter fields are derived from the mission number, so they cannot disagree with
        // selectedLevel.
        state.chapterToLoad = state.selectedChapter = ChapterOfMission(c.stage);
        SceneManager::LoadScene(names::kChaptersScene);
        Frames(2);
    }
    // Missions and waves share one ramp: mission 1 and wave 1 are held to the same numbers.
    const EnemyDifficulty want = DifficultyAt(c.stage);
    const std::vector<NpcBrain*> soldiers = NpcBrain::All();
    // With no soldiers the loop below would check nothing and the test would pass.
    ASSERT_FALSE(soldiers.empty());
    for (const NpcBrain* b : soldiers)
    {
        EXPECT_FLOAT_EQ(b->noticeSeconds, want.noticeSeconds);
        EXPECT_FLOAT_EQ(b->turnDegreesPerSecond, want.turnDegreesPerSecond);
        EXPECT_FLOAT_EQ(b->aimSettleSeconds, want.aimSettleSeconds);
        EXPECT_EQ(b->maxShooters, want.maxShooters);
        EXPECT_FLOAT_EQ(b->hearingRange, want.hearingMetres);
    }
}

const LevelCase kLevelCases[] = {
    {"FirstMission", false, 1},
    {"LastMission", false, Constants::kMissionCount},
    {"FirstWave", true, 1},
    {"TwentiethWave", true, 20},
};

// The case name becomes the end of the test's name, so it must be unique and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Levels, DifficultyInLevelsTest, ::testing::ValuesIn(kLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mordane

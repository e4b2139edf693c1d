// The clear screen's line: kills, time and accuracy counted from the mission's own start.
#include "game/mission/mission_stats.h"
#include "game/state/constants.h"
#include "kits/fps/shot_feedback.h"
#include "tests/support/scene_test.h"

namespace mordane
{
namespace
{

using MissionStatsTest = test::SceneTest;

TEST_F(MissionStatsTest, CountsFromTheMissionsStartOnly)
{
    ShotFeedback& shots = ShotFeedback::Get();
    shots.Shot(true); // an earlier mission's shots do not count
    shots.Shot(false);
    Constants::Get().enemiesLeft = 5;
    MissionStats& stats = MissionStats::Get();
    stats.Begin();
    EXPECT_EQ(stats.Line(), "KILLS 0   TIME 0:00   ACCURACY -") << "no shot fired yet";

    for (const bool landed : {true, true, false, true})
    {
        shots.Shot(landed);
    }
    Constants::Get().enemiesLeft = 2;
    Seconds(151.0f);
    EXPECT_EQ(stats.kills(), 3);
    EXPECT_EQ(stats.accuracyPercent(), 75);
    EXPECT_EQ(stats.Line(), "KILLS 3   TIME 2:31   ACCURACY 75%");
}

} // namespace
} // namespace mordane

/*
 * Works out a mission's results as differences between live counters and a snapshot. Begin takes
 * the snapshot and must run once enemiesLeft is counted, since kills are measured from it. The
 * other methods read the counters at each call, and Line puts their results into text.
 */
#include "game/mission/mission_stats.h"

#include "game/state/constants.h"
#include "kits/fps/shot_feedback.h"

#include "engine/core/time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mordane
{

void MissionStats::Begin()
{
    const ShotFeedback& shots = ShotFeedback::Get();
    startTime = Time::time;
    enemiesAtStart = Constants::Get().enemiesLeft;
    shotsAtStart = shots.shots;
    landedAtStart = shots.shotsLanded;
}

int MissionStats::kills() const
{
    // A count that has risen above the starting one gives 0, not a negative number.
    return std::max(0, enemiesAtStart - Constants::Get().enemiesLeft);
}

float MissionStats::seconds() const
{
    return std::max(0.0f, Time::time - startTime);
}

int MissionStats::accuracyPercent() const
{
    const ShotFeedback& shots = ShotFeedback::Get();
    const int fired = shots.shots - shotsAtStart;
    if (fired <= 0)
    {
        return -1;
    }
    // Rounds to the nearest whole percent: 3 landed of 7 fired is 42.86, so 43.
    return static_cast<int>(std::lround(100.0 * (shots.shotsLanded - landedAtStart) / fired));
}

std::string MissionStats::Line() const
{
    const int total = static_cast<int>(seconds());
    const int accuracy = accuracyPercent();
    char line[96];
    if (accuracy < 0)
    {
        std::snprintf(line, sizeof line, "KILLS %d   TIME %d:%02d   ACCURACY -", kills(), total / 60,
                      total % 60);
    }
    else
    {
        std::snprintf(line, sizeof line, "KILLS %d   TIME %d:%02d   ACCURACY %d%%", kills(), total / 60,
                      total % 60, accuracy);
    }
    return line;
}

} // namespace mordane

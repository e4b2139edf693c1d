/*
 * Feeds frame times into FrameStats and compares its count, average rate and percentiles with
 * values worked out by hand.
 */
#include "app/frame_stats.h"

#include <gtest/gtest.h>

#include <vector>

namespace mordane
{
namespace
{

struct SpreadCase
{
    const char* what;
    std::vector<std::pair<double, int>> frames; // seconds, how many
    double p99Ms;
};

TEST(FrameStats, P99AndRateOverFramesOfAnyNumber)
{
    // The 99th percentile of 1000 frames is the 990th in order: ten slow frames still leave 10 ms
    // there, twenty push it to 100 ms. In the hour case 1800 of 216000 frames are slow, about 0.83
    // percent, so the stalls stay above the percentile.
    const SpreadCase cases[] = {
        {"steady 60 fps", {{1.0 / 60.0, 1000}}, 16.667},
        {"one hitch in a hundred", {{0.010, 990}, {0.100, 10}}, 10.0},
        {"two in a hundred", {{0.010, 980}, {0.100, 20}}, 100.0},
        {"an hour at 60 fps with a stall every other second", {{0.016, 214200}, {0.050, 1800}}, 16.0},
    };
    for (const SpreadCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        FrameStats stats;
        double total = 0.0;
        std::size_t count = 0;
        for (const auto& [seconds, times] : c.frames)
        {
            for (int i = 0; i < times; ++i)
            {
                stats.Record(seconds);
            }
            total += seconds * times;
            count += static_cast<std::size_t>(times);
        }
        EXPECT_EQ(stats.frames(), count);
        EXPECT_NEAR(stats.AverageFps(), static_cast<double>(count) / total, 1e-6);
        // Times are sorted into buckets, so the answer may be off by 1.1 percent: about 0.18 ms at
        // 16.667 ms.
        EXPECT_NEAR(stats.PercentileMs(99.0), c.p99Ms, c.p99Ms * 0.011);
    }
}

TEST(FrameStats, ClearForgetsAndOddTimesStayInRange)
{
    FrameStats stats;
    // Zero, negative, tiny and huge times are each counted as a frame.
    for (double seconds : {0.0, -1.0, 1e-9, 1e6})
    {
        stats.Record(seconds);
    }
    EXPECT_EQ(stats.frames(), 4u);
    EXPECT_GT(stats.PercentileMs(100.0), 60.0 * 1000.0) << "the longest frame lands in the last bucket";
    stats.Clear();
    EXPECT_EQ(stats.frames(), 0u);
    EXPECT_EQ(stats.PercentileMs(99.0), 0.0);
    EXPECT_EQ(stats.AverageFps(), 0.0);
}

} // namespace
} // namespace mordane

/*
 * Keeps frame times in seconds and turns them into figures on request. Nothing is cached: each
 * figure is worked out from all the samples recorded since the last Clear, so the cost of a query
 * grows with the run.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <unistd.h>

namespace mordane
{

double FrameStats::AverageFps() const
{
    const double total = std::accumulate(samples_.begin(), samples_.end(), 0.0);
    // Frames over total time, not a mean of rates: frames of 10 ms and 30 ms give 2 / 0.04 = 50.
    return total > 0.0 ? static_cast<double>(samples_.size()) / total : 0.0;
}

double FrameStats::PercentileMs(double percentile) const
{
    if (samples_.empty())
    {
        return 0.0;
    }
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Rounds to the nearest rank: 201 samples at 99 give 0.99 * 200 + 0.5 = 198.5, so index 198.
    const auto index = static_cast<std::size_t>(percentile / 100.0 * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)] * 1000.0;
}

double FrameStats::ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The second number is the resident size in pages; if it cannot be read, the result is 0.
    if (!(statm >> pages >> resident))
    {
        return 0.0;
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string FrameStats::Summary() const
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "frames=%zu fps=%.1f p99_ms=%.3f rss_mb=%.1f", samples_.size(), AverageFps(),
                  PercentileMs(99.0), ResidentMegabytes());
    return buffer;
}

} // namespace mordane

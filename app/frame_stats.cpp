/*
 * Counts frame times into logarithmic buckets and works out averages and percentiles from the
 * counts. Record updates the buckets, the frame count and the total together, and Clear resets all
 * three, because a percentile needs the first two to agree.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace mordane
{

int FrameStats::BucketOf(double seconds)
{
    // Written as a negation so that NaN lands here too, along with zero.
    if (!(seconds > kSmallestSeconds))
    {
        return 0;
    }
    // A frame of 16.667 ms lands in bucket 897, which BucketMiddle reads back as about 16.65 ms.
    // The cap comes before the cast, so a huge time stays in bucket 1919.
    const double bucket = std::floor(std::log2(seconds / kSmallestSeconds) * kBucketsPerDoubling);
    return static_cast<int>(std::min(bucket, static_cast<double>(kBuckets - 1)));
}

double FrameStats::BucketMiddle(int bucket)
{
    return kSmallestSeconds * std::exp2((static_cast<double>(bucket) + 0.5) / kBucketsPerDoubling);
}

void FrameStats::Record(double frameSeconds)
{
    ++counts_[static_cast<std::size_t>(BucketOf(frameSeconds))];
    ++frames_;
    totalSeconds_ += frameSeconds;
}

void FrameStats::Clear()
{
    counts_.fill(0);
    frames_ = 0;
    totalSeconds_ = 0.0;
}

double FrameStats::AverageFps() const
{
    // Total frames over total time: 10 ms and 30 ms give 50 fps.
    return totalSeconds_ > 0.0 ? static_cast<double>(frames_) / totalSeconds_ : 0.0;
}

double FrameStats::PercentileMs(double percentile) const
{
    if (frames_ == 0)
    {
        return 0.0;
    }
    // The frame at this rank, counting from 1, in the sorted times.
    const auto rank = static_cast<std::uint64_t>(
        std::ceil(std::clamp(percentile, 0.0, 100.0) / 100.0 * static_cast<double>(frames_)));
    std::uint64_t seen = 0;
    for (int bucket = 0; bucket < kBuckets; ++bucket)
    {
        seen += counts_[static_cast<std::size_t>(bucket)];
        // Percentile 0 gives rank 0; raising it to 1 skips the empty buckets before the first
        // frame.
        if (seen >= std::max<std::uint64_t>(rank, 1))
        {
            return BucketMiddle(bucket) * 1000.0;
        }
    }
    return BucketMiddle(kBuckets - 1) * 1000.0;
}

double FrameStats::ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident))
    {
        return 0.0;
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string FrameStats::Summary() const
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "frames=%zu fps=%.1f p99_ms=%.3f rss_mb=%.1f", frames_, AverageFps(),
                  PercentileMs(99.0), ResidentMegabytes());
    return buffer;
}

} // namespace mordane

#pragma once
// Real frame times as the player feels them, for the console's `stats`. Frames are counted into
// buckets a little over 1 % wide instead of being kept one by one, so a session of any length
// takes the same few kilobytes; the p99 is good to that 1 %.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace mordane
{

class FrameStats
{
  public:
    void Record(double frameSeconds);
    void Clear();
    std::size_t frames() const { return frames_; }
    double AverageFps() const;
    // The frame time (ms) that `percentile` per cent of the frames since the last clear were at or
    // under; 0 with no frames.
    double PercentileMs(double percentile) const;
    // "frames=N fps=X p99_ms=Y rss_mb=Z"
    std::string Summary() const;

    static double ResidentMegabytes();

  private:
    static constexpr int kBucketsPerDoubling = 64;
    static constexpr double kSmallestSeconds = 1e-6; // everything shorter counts in the first bucket
    static constexpr int kDoublings = 30;            // up to about 18 minutes
    static constexpr int kBuckets = kBucketsPerDoubling * kDoublings;

    static int BucketOf(double seconds);
    static double BucketMiddle(int bucket);

    std::array<std::uint64_t, kBuckets> counts_{};
    std::size_t frames_ = 0;
    double totalSeconds_ = 0.0;
};

} // namespace mordane

#pragma once
// Real frame times as the player feels them, for the console's `stats`.
#include <cstddef>
#include <string>
#include <vector>

namespace mordane
{

class FrameStats
{
  public:
    void Record(double frameSeconds) { samples_.push_back(frameSeconds); }
    void Clear() { samples_.clear(); }
    std::size_t frames() const { return samples_.size(); }
    double AverageFps() const;
    double PercentileMs(double percentile) const;
    // "frames=N fps=X p99_ms=Y rss_mb=Z"
    std::string Summary() const;

    static double ResidentMegabytes();

  private:
    std::vector<double> samples_;
};

} // namespace mordane

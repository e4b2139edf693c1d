#pragma once
// The secondary network: video ads by placement. Initialize once with the game's identifier;
// each placement then loads after the load latency and loads again after each show. A show
// reports how it ended through its callback, on the frame loop.
#include "kits/ads/show_result.h"

#include <functional>
#include <string>

namespace mordane
{

class VireoAds
{
  public:
    static constexpr const char* kDefaultPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    // Starts loading the two standard placements. A second call is ignored.
    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsInitialized();
    static const std::string& gameId();
    static bool testMode();

    // A video of this placement is loaded. Asking about a placement not yet known starts its load.
    static bool IsReady(const std::string& placement = kDefaultPlacement);
    // Shows a video; `result` hears Failed when none is ready. Nothing at all while ads are off.
    static void Show(const std::string& placement, std::function<void(ShowResult)> result);
    static void Show(const std::string& placement = kDefaultPlacement);
};

} // namespace mordane

#pragma once
// The publisher's ad-network settings (content/store/ads.json): the secondary network's 7-digit
// game identifier, the primary network's interstitial and rewarded ad units (a publisher part, a
// slash and a 10-digit unit number) and the test-mode flag. Every key is required: the game ships
// no identifier of its own.
#include "content/load_result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace mordane
{

inline constexpr std::string_view kAdNetworksFile = "store/ads.json";

struct AdNetworkIds
{
    std::string secondaryGameId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    bool testMode = true;
};

bool IsSecondaryGameId(std::string_view id);
bool IsAdUnitId(std::string_view id);

LoadResult<AdNetworkIds> LoadAdNetworks(const std::filesystem::path& path);
// The same from text; messages name the file `fileName`.
LoadResult<AdNetworkIds> ParseAdNetworks(std::string_view text, std::string fileName);

} // namespace mordane

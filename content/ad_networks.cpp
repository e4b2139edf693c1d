/*
 * Reads the ad settings from a file or from text and checks the form of each identifier. Both
 * entry points run the same Read inside ReadContent, so they apply the same rules. The two public
 * checks are also the ones Read passes to Checked.
 */
#include "content/ad_networks.h"

#include "content/json_reader.h"

#include <algorithm>
#include <cctype>

namespace mordane
{
namespace
{
constexpr std::size_t kGameIdDigits = 7;
constexpr std::size_t kUnitDigits = 10;

// The empty case needs its own test because all_of is true for an empty range. The unsigned char
// parameter keeps negative char values away from isdigit, where they are undefined.
bool AllDigits(std::string_view s)
{
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string Checked(const JsonField& field, bool (*valid)(std::string_view), const char* expected)
{
    std::string value = field.String();
    if (!valid(value))
    {
        field.FailExpected(expected);
    }
    return value;
}

AdNetworkIds Read(const JsonDocument& doc)
{
    const JsonObject root =
        doc.Root().Object({"secondaryGameId", "interstitialUnitId", "rewardedUnitId", "testMode"});
    AdNetworkIds ids;
    ids.secondaryGameId =
        Checked(root.Required("secondaryGameId"), IsSecondaryGameId, "a game id of 7 digits");
    const char* unit = "an ad unit: a publisher part, a slash and 10 digits";
    ids.interstitialUnitId = Checked(root.Required("interstitialUnitId"), IsAdUnitId, unit);
    ids.rewardedUnitId = Checked(root.Required("rewardedUnitId"), IsAdUnitId, unit);
    ids.testMode = root.Required("testMode").Boolean();
    return ids;
}
} // namespace

bool IsSecondaryGameId(std::string_view id)
{
    return id.size() == kGameIdDigits && AllDigits(id);
}

// Accepts "abc/1234567890", but not "/1234567890" (no publisher part) or "a/b/1234567890" (second
// slash). The publisher part may hold any characters except a slash.
bool IsAdUnitId(std::string_view id)
{
    const std::size_t slash = id.find('/');
    return slash != std::string_view::npos && slash > 0 &&
           id.find('/', slash + 1) == std::string_view::npos && id.substr(slash + 1).size() == kUnitDigits &&
           AllDigits(id.substr(slash + 1));
}

LoadResult<AdNetworkIds> LoadAdNetworks(const std::filesystem::path& path)
{
    return ReadContent<AdNetworkIds>([&] { return Read(JsonDocument::FromFile(path)); });
}

LoadResult<AdNetworkIds> ParseAdNetworks(std::string_view text, std::string fileName)
{
    return ReadContent<AdNetworkIds>([&] { return Read(JsonDocument::FromText(text, std::move(fileName))); });
}

} // namespace mordane

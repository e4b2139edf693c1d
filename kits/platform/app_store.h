#pragma once
// The app store's details pages: the store's host, this game's application identifier and the
// other games of the same maker. The defaults here stand until the game's content installs its
// own (content/store/links.json); a link is HOST/store/apps/details?id=IDENTIFIER.
#include <string>
#include <string_view>
#include <vector>

namespace mordane
{

struct OtherGame
{
    std::string id;
    std::string title;
};

struct StoreSettings
{
    std::string storeHost = "https://store.mordane.example";
    std::string applicationId = "net.mordane.game";
    std::vector<OtherGame> otherGames = {{"net.mordane.desertraid", "DESERT RAID"},
                                         {"net.mordane.nightsniper", "NIGHT SNIPER"}};
};

class AppStore
{
  public:
    static constexpr std::string_view kDetailsPath = "/store/apps/details";
    static constexpr std::string_view kIdKey = "id";

    static const StoreSettings& Settings();
    // The values must pass the checks below (the content loader names a bad one first).
    static void Install(StoreSettings settings);
    static void ResetToDefaults();

    // "http://" or "https://", a host name, an optional ":port", an optional "/" and nothing else.
    static bool IsStoreHost(std::string_view host);
    // Dot-separated names of letters, digits and underscores ("net.mordane.game").
    static bool IsApplicationId(std::string_view id);

    // The details page of `applicationId` on `host`; the identifier is percent-encoded.
    static std::string DetailsLink(std::string_view host, std::string_view applicationId);
    // The same on the installed host.
    static std::string DetailsLink(std::string_view applicationId);
    // The running game's own identifier.
    static const std::string& ApplicationIdentifier();
    // Hands the details page of `applicationId` to the link opener; false when it refused it.
    static bool OpenDetails(std::string_view applicationId);
};

} // namespace mordane

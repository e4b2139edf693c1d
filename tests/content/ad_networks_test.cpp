// The publisher's ad-network settings file: the shipped one reads, and a bad one is named with its
// line, field and what was expected.
#include "content/ad_networks.h"
#include "content/content_path.h"

#include <gtest/gtest.h>

#include <string>

namespace mordane
{
namespace
{

// Checks the shape of each identifier and not its value, so the shipped identifiers can change
// without an edit here.
TEST(AdNetworks, TheShippedFileHoldsIdentifiersOfTheNetworksShapes)
{
    const auto result = LoadAdNetworks(ContentPath(kAdNetworksFile));
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(IsSecondaryGameId(result.value().secondaryGameId));
    EXPECT_TRUE(IsAdUnitId(result.value().interstitialUnitId));
    EXPECT_TRUE(IsAdUnitId(result.value().rewardedUnitId));
}

TEST(AdNetworks, ABadFileIsNamedWithItsLineAndField)
{
    // The game, unit and test members are raw JSON fragments, quotes included. That lets a case
    // pass a wrong type, such as the string "yes" for testMode.
    struct Case
    {
        const char* what;
        std::string game;
        std::string unit;
        std::string test;
        const char* error; // "" when the file reads
    };
    // Each bad value misses on one point: "a/b/0123456789" still ends in ten digits like the good
    // unit, so its second slash is what gets it refused.
    const Case cases[] = {
        {"good", R"("1234567")", R"("pub-1/0123456789")", "true", ""},
        {"game id of 6 digits", R"("123456")", R"("pub-1/0123456789")", "true",
         "ads.json:2: secondaryGameId: expected a game id of 7 digits"},
        {"unit without a slash", R"("1234567")", R"("0123456789")", "true",
         "ads.json:3: interstitialUnitId: expected an ad unit"},
        {"unit of 9 digits", R"("1234567")", R"("pub/012345678")", "true",
         "ads.json:3: interstitialUnitId: expected an ad unit"},
        {"unit with two slashes", R"("1234567")", R"("a/b/0123456789")", "true",
         "ads.json:3: interstitialUnitId: expected an ad unit"},
        {"test flag as text", R"("1234567")", R"("pub/0123456789")", R"("yes")", "ads.json:5: testMode"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string text =
            "{\n  \"secondaryGameId\": " + c.game + ",\n  \"interstitialUnitId\": " + c.unit +
            ",\n  \"rewardedUnitId\": \"pub/9876543210\",\n  \"testMode\": " + c.test + "\n}\n";
        const auto result = ParseAdNetworks(text, "ads.json");
        if (*c.error == '\0')
        {
            EXPECT_TRUE(result.ok()) << result.error();
            continue;
        }
        ASSERT_FALSE(result.ok());
        // Looks for the expected text anywhere in the message, so the wording after it may vary.
        EXPECT_NE(result.error().find(c.error), std::string::npos) << result.error();
    }
    const auto missing = ParseAdNetworks("{\n  \"secondaryGameId\": \"1234567\"\n}\n", "ads.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("interstitialUnitId"), std::string::npos) << missing.error();
}

} // namespace
} // namespace mordane

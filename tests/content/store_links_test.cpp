/*
 * Checks the settings behind the store links: the shipped file must load with well-formed values,
 * a partial text must fall back on defaults, and a bad value must be refused with its line and
 * field.
 */
#include "content/store_links.h"

#include "content/content_path.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

TEST(StoreLinks, TheShippedSettingsMakeLinksForTheGameAndTwoOthers)
{
    const auto result = LoadStoreLinks(ContentPath(kStoreLinksFile));
    ASSERT_TRUE(result.ok()) << result.error();
    const StoreSettings& s = result.value();
    EXPECT_TRUE(AppStore::IsStoreHost(s.storeHost));
    EXPECT_TRUE(AppStore::IsApplicationId(s.applicationId));
    ASSERT_EQ(s.otherGames.size(), static_cast<std::size_t>(kOtherGameCount));
    for (const OtherGame& g : s.otherGames)
    {
        // A link to another game must not lead back to this one.
        EXPECT_NE(g.id, s.applicationId);
        EXPECT_FALSE(g.title.empty());
    }
}

TEST(StoreLinks, KeysLeftOutKeepTheirDefaults)
{
    const auto result = ParseStoreLinks(R"({ "applicationId": "org.example.game" })", "links.json");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value().applicationId, "org.example.game");
    // Compared with a default-made StoreSettings rather than a literal, so a changed default needs
    // no edit here.
    EXPECT_EQ(result.value().storeHost, StoreSettings{}.storeHost);
    EXPECT_EQ(result.value().otherGames.size(), StoreSettings{}.otherGames.size());
}

TEST(StoreLinks, BrokenSettingsNameLineAndField)
{
    struct Case
    {
        const char* what;
        const char* text;
        const char* message;
    };
    // In the identifier case, "a.b&id=c" placed in a link's query would start a second id
    // parameter, so characters outside the permitted set are refused.
    const Case cases[] = {
        {"a host with a path", "{\n  \"storeHost\": \"https://store.example/apps\"\n}",
         "links.json:2: storeHost: expected an http:// or https:// host with nothing after it, got "
         "\"https://store.example/apps\""},
        {"a host without a scheme", "{\n  \"storeHost\": \"store.example\"\n}",
         "links.json:2: storeHost: expected an http:// or https:// host with nothing after it, got "
         "\"store.example\""},
        {"an identifier that would add to the query", "{\n  \"applicationId\": \"a.b&id=c\"\n}",
         "links.json:2: applicationId: expected an application identifier of dot-separated letters, digits "
         "and "
         "underscores, got \"a.b&id=c\""},
        {"one other game", "{\n  \"otherGames\": [ { \"id\": \"a.b\", \"title\": \"A\" } ]\n}",
         "links.json:2: otherGames: expected 2 games, got 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto result = ParseStoreLinks(c.text, "links.json");
        ASSERT_FALSE(result.ok());
        // The found value is part of the message, quoted as it was given.
        EXPECT_EQ(result.error(), c.message);
    }
}

} // namespace
} // namespace mordane

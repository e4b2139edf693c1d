/*
 * Tests how store links are put together and which hosts and application identifiers are accepted
 * for them. The first two tests pass the host and identifier in directly, while the last installs
 * settings globally and follows the link into the opener's record. Because those settings and the
 * record are shared state, that test puts both back at the end.
 */
#include "kits/platform/app_store.h"
#include "kits/platform/link_opener.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

TEST(AppStore, HostsAndIdentifiersThatMakeALinkAndThoseThatDoNot)
{
    struct Case
    {
        const char* value;
        bool host;
        bool id;
    };
    // A host needs http or https, a name without empty parts, and may have a port and one closing
    // slash; a path, a query, an empty port or a six-digit port rules it out. An identifier is
    // made of dot-separated parts, none of them empty, with underscores and digits allowed but no
    // spaces or ampersands.
    const Case cases[] = {
        {"https://store.mordane.example", true, false},
        {"http://localhost:8080/", true, false},
        {"store.mordane.example", false, true}, // no scheme: a fine identifier, not a host
        {"https://store.example/apps", false, false},
        {"https://store.example?id=x", false, false},
        {"https://", false, false},
        {"https://store..example", false, false},
        {"https://store.example:", false, false},
        {"https://store.example:123456", false, false},
        {"ftp://store.example", false, false},
        {"javascript:alert(1)", false, false},
        {"net.mordane.game", false, true},
        {"net.mordane_2.game", false, true},
        {"net.mordane.", false, false},
        {".net.mordane", false, false},
        {"net..mordane", false, false},
        {"net.mordane game", false, false},
        {"net.mordane&id=evil", false, false},
        {"", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(AppStore::IsStoreHost(c.value), c.host);
        EXPECT_EQ(AppStore::IsApplicationId(c.value), c.id);
    }
}

TEST(AppStore, TheDetailsLinkIsTheHostThePathAndTheEncodedIdentifier)
{
    EXPECT_EQ(AppStore::DetailsLink("https://store.example", "net.mordane.game"),
              "https://store.example/store/apps/details?id=net.mordane.game");
    // The host's closing slash is not doubled when the path is added.
    EXPECT_EQ(AppStore::DetailsLink("https://store.example/", "a.b"),
              "https://store.example/store/apps/details?id=a.b");
    // Whatever the caller hands in stays inside the one query value.
    EXPECT_EQ(AppStore::DetailsLink("https://store.example", "a b&c=d#e"),
              "https://store.example/store/apps/details?id=a%20b%26c%3Dd%23e");
}

TEST(AppStore, InstalledSettingsMakeTheGamesOwnLink)
{
    Log::SetEcho(false);
    StoreSettings settings;
    settings.storeHost = "https://apps.example";
    settings.applicationId = "org.example.game";
    AppStore::Install(settings);
    // Emptied first so that the comparison below sees just the link opened here.
    LinkOpener::ClearOpened();
    EXPECT_EQ(AppStore::DetailsLink(AppStore::ApplicationIdentifier()),
              "https://apps.example/store/apps/details?id=org.example.game");
    // The identifier is the caller's, but the host still comes from the installed settings.
    EXPECT_TRUE(AppStore::OpenDetails("org.example.other"));
    EXPECT_EQ(LinkOpener::Opened(),
              std::vector<std::string>{"https://apps.example/store/apps/details?id=org.example.other"});
    AppStore::ResetToDefaults();
    LinkOpener::ClearOpened();
    Log::SetEcho(true);
}

} // namespace
} // namespace mordane

/*
 * Reads the store settings from JSON, out of a file or text in memory. Read starts from a default
 * StoreSettings and overwrites only what the document gives, checking the host and the identifiers
 * with AppStore's own rules. Both entry points run it inside ReadContent, which makes the
 * LoadResult.
 */
#include "content/store_links.h"

#include "content/json_reader.h"

#include <string>
#include <vector>

namespace mordane
{
namespace
{
// Shared by this game's identifier and those of the other games, so one format rule covers both
// and a bad one is reported at its own field.
std::string ApplicationId(const JsonField& field)
{
    std::string id = field.String();
    if (!AppStore::IsApplicationId(id))
    {
        field.FailExpected("an application identifier of dot-separated letters, digits and underscores");
    }
    return id;
}

StoreSettings Read(const JsonDocument& doc)
{
    const JsonObject root = doc.Root().Object({"storeHost", "applicationId", "otherGames"});
    StoreSettings settings;
    if (auto host = root.Optional("storeHost"))
    {
        settings.storeHost = host->String();
        if (!AppStore::IsStoreHost(settings.storeHost))
        {
            host->FailExpected("an http:// or https:// host with nothing after it");
        }
    }
    if (auto id = root.Optional("applicationId"))
    {
        settings.applicationId = ApplicationId(*id);
    }
    if (auto others = root.Optional("otherGames"))
    {
        const std::vector<JsonField> games = others->Elements();
        if (games.size() != static_cast<std::size_t>(kOtherGameCount))
        {
            others->Fail("expected " + std::to_string(kOtherGameCount) + " games, got " +
                         std::to_string(games.size()));
        }
        // The list replaces the defaults whole. Without the clear, the games read would be added
        // after any default ones and the count just checked would no longer hold.
        settings.otherGames.clear();
        for (const JsonField& entry : games)
        {
            const JsonObject game = entry.Object({"id", "title"});
            settings.otherGames.push_back(
                {ApplicationId(game.Required("id")), game.Required("title").String()});
        }
    }
    return settings;
}
} // namespace

LoadResult<StoreSettings> LoadStoreLinks(const std::filesystem::path& path)
{
    return ReadContent<StoreSettings>([&] { return Read(JsonDocument::FromFile(path)); });
}

LoadResult<StoreSettings> ParseStoreLinks(std::string_view text, std::string fileName)
{
    return ReadContent<StoreSettings>([&]
                                      { return Read(JsonDocument::FromText(text, std::move(fileName))); });
}

} // namespace mordane

#pragma once
// The store settings (content/store/links.json): the store's host, this game's application
// identifier and the maker's two other games. A key left out keeps its default (AppStore's).
#include "content/load_result.h"
#include "kits/platform/app_store.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace mordane
{

inline constexpr std::string_view kStoreLinksFile = "store/links.json";
inline constexpr int kOtherGameCount = 2;

LoadResult<StoreSettings> LoadStoreLinks(const std::filesystem::path& path);
// The same from text; messages name the file `fileName`.
LoadResult<StoreSettings> ParseStoreLinks(std::string_view text, std::string fileName);

} // namespace mordane

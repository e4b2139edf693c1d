#pragma once
// Where the content folder is, wherever the game was started from.
#include <filesystem>
#include <string_view>

namespace mordane
{

// The content folder: $MORDANE_CONTENT_DIR when set; else an installed game's data folder beside
// its executable (<prefix>/games/mordane reads <prefix>/share/games/mordane); else, for a build
// tree, the first of <executable dir>/../content, <executable dir>/content and the source tree's
// content folder that holds a "levels" folder. Empty when none does.
std::filesystem::path ContentDir();

// `relative` under the content folder ("levels/mission_01.json"): with $MORDANE_CONTENT_DIR set,
// under it; in an installed game, under its data folder only; else under the first build-tree
// candidate above where the file exists; else under ContentDir() (or the source tree's folder),
// so the error that follows names a sensible place.
std::filesystem::path ContentPath(std::string_view relative);

} // namespace mordane

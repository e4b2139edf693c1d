#include "content/content_path.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#ifndef MORDANE_SOURCE_DIR
#error "MORDANE_SOURCE_DIR must name the source tree (set by the top-level CMakeLists.txt)"
#endif
#ifndef MORDANE_DATA_FROM_BIN
#error                                                                                                       \
    "MORDANE_DATA_FROM_BIN must name the installed data folder from the executable's (content/CMakeLists.txt)"
#endif

namespace mordane
{
namespace
{

std::filesystem::path ExecutableDir()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// A build tree has folders named "content" of its own (CMake's binary folders), so a candidate
// counts only when it holds the level layouts.
bool LooksLikeContent(const std::filesystem::path& dir)
{
    std::error_code error;
    return std::filesystem::is_directory(dir / "levels", error);
}

// An installed game reads its own data folder and nothing else: a partial or stale install then
// fails naming its own files instead of quietly reading a source tree left on the machine.
std::filesystem::path InstalledDir()
{
    const std::filesystem::path exe = ExecutableDir();
    if (exe.empty())
    {
        return {};
    }
    const std::filesystem::path dir = (exe / MORDANE_DATA_FROM_BIN).lexically_normal();
    return LooksLikeContent(dir) ? dir : std::filesystem::path();
}

std::vector<std::filesystem::path> BuildTreeCandidates()
{
    std::vector<std::filesystem::path> candidates;
    if (const std::filesystem::path exe = ExecutableDir(); !exe.empty())
    {
        candidates.push_back(exe / ".." / "content");
        candidates.push_back(exe / "content");
    }
    candidates.emplace_back(MORDANE_SOURCE_DIR "/content");
    return candidates;
}

} // namespace

std::filesystem::path ContentDir()
{
    if (const char* env = std::getenv("MORDANE_CONTENT_DIR"); env != nullptr && *env != '\0')
    {
        return env;
    }
    if (std::filesystem::path installed = InstalledDir(); !installed.empty())
    {
        return installed;
    }
    for (const auto& candidate : BuildTreeCandidates())
    {
        if (LooksLikeContent(candidate))
        {
            return candidate.lexically_normal();
        }
    }
    return {};
}

std::filesystem::path ContentPath(std::string_view relative)
{
    if (const char* env = std::getenv("MORDANE_CONTENT_DIR"); env != nullptr && *env != '\0')
    {
        return std::filesystem::path(env) / relative;
    }
    if (const std::filesystem::path installed = InstalledDir(); !installed.empty())
    {
        return installed / relative;
    }
    // A file found wins over a folder that merely looks right.
    for (const auto& candidate : BuildTreeCandidates())
    {
        if (Exists(candidate / relative))
        {
            return (candidate / relative).lexically_normal();
        }
    }
    const std::filesystem::path dir = ContentDir();
    return (dir.empty() ? std::filesystem::path(MORDANE_SOURCE_DIR "/content") : dir) / relative;
}

} // namespace mordane

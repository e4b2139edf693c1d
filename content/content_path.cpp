#include "content/content_path.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#ifndef MORDANE_SOURCE_DIR
#error "MORDANE_SOURCE_DIR must name the source tree (set by the top-level CMakeLists.txt)"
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

std::vector<std::filesystem::path> Candidates()
{
    std::vector<std::filesystem::path> candidates;
    if (const std::filesystem::path exe = ExecutableDir(); !exe.empty())
    {
        candidates.push_back(exe / ".." / "content");
        candidates.push_back(exe / "content");
        candidates.push_back(exe / ".." / "share" / "mordane" / "content");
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
    for (const auto& candidate : Candidates())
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
    // A file found wins over a folder that merely looks right (an installed copy may lag behind).
    for (const auto& candidate : Candidates())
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

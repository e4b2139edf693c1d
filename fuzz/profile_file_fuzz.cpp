// Profile files as a damaged disk or another program might leave them: the store opens the file or
// refuses it leaving it byte for byte as it was with nothing beside it; a profile it opened takes
// writes and opens again.
#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// A folder in memory where there is one, so the store's syncs cost nothing.
const fs::path& Folder()
{
    static const fs::path folder = []
    {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path dir = base / ("mordane-profile-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        mordane::Log::SetEcho(false);
        std::atexit([] { fs::remove_all(Folder()); });
        return dir;
    }();
    return folder;
}

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t FilesIn(const fs::path& dir)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path& dir = Folder();
    for (const auto& entry : fs::directory_iterator(dir))
    {
        fs::remove(entry.path());
    }
    const fs::path path = dir / "profile.db";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    mordane::PrefStore::OpenResult opened = mordane::PrefStore::Open(path.string());
    if (!opened)
    {
        if (Bytes(path) != bytes || FilesIn(dir) != 1)
        {
            __builtin_trap(); // a refused profile was touched
        }
        return 0;
    }
    mordane::PrefStore& store = *opened.store;
    for (const auto& entry : store.All())
    {
        store.GetInt(entry.key);
        store.GetFloat(entry.key);
        store.GetString(entry.key);
    }
    store.SetInt("TotalCash", 1);
    store.BeginBatch();
    store.SetString("PrivacyCheck", "true");
    store.SetInt("TotalGranades", 2);
    store.EndBatch();
    const bool saving = store.SaveProblem().empty();
    opened.store.reset();
    mordane::PrefStore::OpenResult again = mordane::PrefStore::Open(path.string());
    if (saving && (!again || again.store->GetInt("TotalGranades") != 2))
    {
        __builtin_trap(); // a profile the store opened and wrote no longer opens, or lost a write
    }
    return 0;
}

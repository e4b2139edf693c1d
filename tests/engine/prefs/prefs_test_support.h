#pragma once
// Scratch folders and raw file helpers for the profile tests.
#include "engine/log/log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mordane::test
{

// A fresh folder under the system temp dir, removed with everything in it.
class TempDir
{
  public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mordane-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
        {
            dir = pattern;
        }
    }
    ~TempDir()
    {
        if (!dir.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return dir; }
    std::string File(const std::string& name) const { return dir + "/" + name; }

  private:
    std::string dir;
};

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Names in a folder, sorted, so a test can see that nothing was added beside a file.
inline std::vector<std::string> ListDir(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs sql on a database file directly, as another tool (or a damaged disk) would.
inline bool RawExec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    return ok;
}

// Quiet log with an empty memory, for tests that look for one message.
struct QuietLog
{
    QuietLog()
    {
        Log::SetEcho(false);
        Log::ClearRecent();
    }
    ~QuietLog() { Log::SetEcho(true); }
};

} // namespace mordane::test

#pragma once
// Scratch folders and raw file helpers for the profile tests.
#include "engine/log/log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

// Runs `body` in a child process, quiet, and returns what it reported: "" for success, else what
// went wrong. The child can be killed with its store open, as a game is mid-operation. With
// `asPlayer` it first gives up root, for whom no file is read-only.
inline std::string InChildProcess(const std::function<std::string()>& body, bool asPlayer = false)
{
    int report[2];
    if (pipe(report) != 0)
    {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0)
    {
        close(report[0]);
        QuietLog quiet;
        const bool dropped = !asPlayer || geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
        const std::string said = dropped ? body() : "could not give up root";
        const ssize_t ignored = write(report[1], said.data(), said.size());
        (void)ignored;
        _exit(0);
    }
    close(report[1]);
    std::string said;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(report[0], buffer, sizeof buffer)) > 0)
    {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return said;
}

} // namespace mordane::test

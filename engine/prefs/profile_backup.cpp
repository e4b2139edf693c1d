/*
 * Keeps numbered copies of a profile beside it and puts one back on request. A new copy is built
 * and synced under a temporary name, the older generations shift up by one, and it then becomes
 * generation 1. Both the advice text and the restore pick their copy by searching from generation
 * 1 upwards for the first that passes the profile check. Log files move with their database or are
 * removed, since SQLite pairs them by name. Failures are handed back as text for the caller to
 * report.
 */
#include "engine/prefs/profile_backup.h"

#include "engine/prefs/profile_file.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mordane
{
namespace
{
std::string LocalTime(std::time_t when, const char* format)
{
    std::tm local{};
    localtime_r(&when, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, format, &local);
    return buffer;
}

// Makes an SQL string literal by doubling each single quote, so a path such as /home/o'neil/p
// becomes '/home/o''neil/p' and cannot end the literal early.
std::string SqlQuoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
    {
        out += c;
        if (c == '\'')
        {
            out += '\'';
        }
    }
    return out + "'";
}

// Copies a file through a temporary beside `to`, which must not exist yet.
bool CopyInto(const std::string& from, const std::string& to, std::string& why)
{
    const std::string temp = to + ".new";
    ::unlink(temp.c_str());
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    // O_EXCL makes the open fail if something has taken the temporary name since the unlink,
    // rather than write into it.
    const int out = in < 0 ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool ok = in >= 0 && out >= 0;
    char buffer[1 << 16];
    while (ok)
    {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
        {
            break;
        }
        // A read error and a short write both end the copy as failed; a partial file never gets as
        // far as being placed.
        ok = got > 0 && ::write(out, buffer, static_cast<std::size_t>(got)) == got;
    }
    if (!ok)
    {
        why = std::strerror(errno);
    }
    if (in >= 0)
    {
        ::close(in);
    }
    if (out >= 0)
    {
        // Close can be the first call to report a write error, so its result counts too.
        ok = ::close(out) == 0 && ok;
    }
    ok = ok && PlaceProfileFile(temp, to, why);
    if (!ok)
    {
        ::unlink(temp.c_str());
    }
    return ok;
}
// Renames a database over `to` with its log files, if it has any; the log files `to` had go, as
// they would otherwise be replayed into the file that takes its name.
bool MoveWithLog(const std::string& from, const std::string& to, std::string& why)
{
    for (const char* suffix : {"-wal", "-shm"})
    {
        ::unlink((to + suffix).c_str());
    }
    for (const char* suffix : {"", "-wal", "-shm"})
    {
        const std::string source = from + suffix;
        // A missing log file is normal and skipped, but the database itself, the empty suffix,
        // must exist.
        if (::rename(source.c_str(), (to + suffix).c_str()) != 0 && (*suffix == '\0' || errno != ENOENT))
        {
            why = "could not move " + source + " (" + std::strerror(errno) + ")";
            return false;
        }
    }
    return true;
}
} // namespace

std::string ProfileBackupPath(const std::string& path, int generation)
{
    return path + ".backup" + std::to_string(generation);
}

// The caller must pass why empty: text already in it would be kept in place of the real cause.
// Until the shifting starts, a failure removes the new copy and leaves the existing generations as
// they were.
bool MakeProfileBackup(sqlite3* db, const std::string& path, std::string& why)
{
    const std::string fresh = path + ".backup-new";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    {
        ::unlink((fresh + suffix).c_str()); // left by a launch cut short; we hold the profile's lock
    }
    // VACUUM INTO writes a consistent copy through the open connection, including changes still in
    // the log, which a plain copy of the file would miss. It refuses a target that already has
    // content, hence the clearing above.
    const std::string vacuum = "VACUUM INTO " + SqlQuoted(fresh);
    if (!ExecProfileSql(db, vacuum.c_str(), why))
    {
        ::unlink(fresh.c_str());
        return false;
    }
    // The copy is written in the rollback journal's mode; a profile plays in the log's.
    sqlite3* copy = nullptr;
    std::string mode;
    // WAL mode is recorded in the database file, so it stays in force after the rename.
    bool ok = sqlite3_open_v2(fresh.c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              QueryProfileText(copy, "PRAGMA journal_mode=WAL", mode, why);
    if (copy != nullptr && !ok && why.empty())
    {
        why = sqlite3_errmsg(copy);
    }
    // Closing the only connection folds the log in and removes it, leaving one file to sync. The
    // sync comes before any rename, so generation 1 is not given to data that may not have reached
    // the disk.
    ok = sqlite3_close(copy) == SQLITE_OK && ok;
    const int fd = ok ? ::open(fresh.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
    {
        ::close(fd);
    }
    if (!ok)
    {
        why = why.empty() ? std::string(std::strerror(errno)) : why;
        ::unlink(fresh.c_str());
        return false;
    }
    // A player may be playing on a copy (--profile PATH.backup1); moving it then would part it from
    // its log, so the copies keep still this time.
    std::vector<int> held;
    const auto letGo = [&held]
    {
        for (int fd : held)
        {
            ::close(fd);
        }
    };
    // Locks every existing generation before moving the first, so one copy in use stops the whole
    // shift rather than leaving it half done. LOCK_NB makes that an immediate refusal instead of a
    // wait. Generations that do not exist yet are passed over.
    for (int generation = 1; generation <= kProfileBackups; ++generation)
    {
        const int fd = ::open(ProfileBackupPath(path, generation).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        {
            ::close(fd);
            letGo();
            ::unlink(fresh.c_str());
            why = ProfileBackupPath(path, generation) + " is in use by another game";
            return false;
        }
        if (fd >= 0)
        {
            held.push_back(fd);
        }
    }
    // Oldest first, so every generation stays whole under its name at every moment.
    for (int generation = kProfileBackups - 1; generation >= 1; --generation)
    {
        const std::string older = ProfileBackupPath(path, generation);
        if (::access(older.c_str(), F_OK) == 0 &&
            !MoveWithLog(older, ProfileBackupPath(path, generation + 1), why))
        {
            letGo();
            ::unlink(fresh.c_str());
            return false;
        }
    }
    letGo();
    if (!MoveWithLog(fresh, ProfileBackupPath(path, 1), why))
    {
        ::unlink(fresh.c_str());
        return false;
    }
    const std::size_t slash = path.find_last_of('/');
    // "p.db" gives ".", "/p.db" gives "/" and "/save/p.db" gives "/save".
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    // Syncing the directory makes the renames themselves last through a power cut. The backup is
    // already in place by now, so the outcome does not change the result.
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0)
    {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::string NewestGoodProfileBackup(const std::string& path)
{
    for (int generation = 1; generation <= kProfileBackups; ++generation)
    {
        const std::string backup = ProfileBackupPath(path, generation);
        std::string ignored;
        if (::access(backup.c_str(), F_OK) == 0 && CheckProfileFile(backup, "backup " + backup, ignored))
        {
            return backup;
        }
    }
    return {};
}

std::string ProfileBackupAdvice(const std::string& path)
{
    const std::string backup = NewestGoodProfileBackup(path);
    if (backup.empty())
    {
        return {};
    }
    struct stat info = {};
    const std::string when = ::stat(backup.c_str(), &info) == 0
                                 ? " (saved " + LocalTime(info.st_mtime, "%Y-%m-%d %H:%M") + ")"
                                 : "";
    // The text is appended to an error message, which is why it opens with a full stop.
    return ". Its newest good backup is " + backup + when +
           ": start with --restore-backup to put it in place (the refused file is kept beside it), or play "
           "on the backup itself with --profile " +
           backup;
}

bool RestoreProfileBackup(const std::string& path, std::string& report)
{
    ProfileLock lock;
    // The file's own lock is asked for only when the file exists, so a profile that has gone
    // missing can still be restored.
    if (!lock.Acquire(path, report) || (::access(path.c_str(), F_OK) == 0 && !lock.HoldFile(path, report)))
    {
        return false;
    }
    // The copy is chosen before anything moves, so with no good backup the current profile stays
    // where it is.
    const std::string backup = NewestGoodProfileBackup(path);
    if (backup.empty())
    {
        report = "profile " + path + ": there is no good backup to restore (looked for " +
                 ProfileBackupPath(path, 1) + " to " + ProfileBackupPath(path, kProfileBackups) + ")";
        return false;
    }
    // The profile goes aside with its log files: a log left beside the restored copy would be
    // replayed into it.
    const std::string aside = path + ".replaced-" + LocalTime(std::time(nullptr), "%Y%m%d-%H%M%S");
    bool movedAside = false;
    for (const char* suffix : {"", "-wal", "-shm"})
    {
        const std::string from = path + suffix;
        if (::access(from.c_str(), F_OK) != 0)
        {
            continue;
        }
        if (::rename(from.c_str(), (aside + suffix).c_str()) != 0)
        {
            report = "profile " + path + ": could not move " + from + " aside (" + std::strerror(errno) +
                     "); nothing was restored";
            return false;
        }
        // Only the database itself counts as a replaced file; stray logs moved without one are not
        // mentioned in the report.
        movedAside = movedAside || *suffix == '\0';
    }
    std::string why;
    // The backup is copied rather than renamed, so it remains available as a backup after the
    // restore.
    if (!CopyInto(backup, path, why))
    {
        report = "profile " + path + ": could not copy " + backup + " into place (" + why + ")" +
                 (movedAside ? "; the old file is kept as " + aside : std::string());
        return false;
    }
    report = "profile " + path + " restored from " + backup +
             (movedAside ? "; the file it replaced is kept as " + aside : std::string());
    return true;
}

} // namespace mordane

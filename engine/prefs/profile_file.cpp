#include "engine/prefs/profile_file.h"

#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mordane
{

// Runs one or more statements and stops at the first that fails; any rows they return are dropped.
bool ExecProfileSql(sqlite3* db, const char* sql, std::string& error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
    {
        return true;
    }
    error = message != nullptr ? message : sqlite3_errmsg(db);
    // SQLite allocated the message, so it has to be freed with its own function, which accepts
    // null.
    sqlite3_free(message);
    return false;
}

// Returns the first column of the first row as text. No row and a NULL both give an empty string
// and still count as success, so callers must judge the text itself.
bool QueryProfileText(sqlite3* db, const char* sql, std::string& out, std::string& error)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
    {
        error = sqlite3_errmsg(db);
        return false;
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
    {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    else if (rc == SQLITE_DONE)
    {
        out.clear();
    }
    else
    {
        // Read the message before the finalize below, which may replace it.
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

namespace
{
std::string Hex(std::uint32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", value);
    return buffer;
}

// "save.db" gives ".", "/save.db" gives "/", and "a/b/save.db" gives "a/b".
std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
    {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

// The path is percent-encoded for the URI.
std::string ImmutableProfileUri(const std::string& path)
{
    std::string uri = "file:";
    for (unsigned char c : path)
    {
        const bool plain = std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
        if (plain)
        {
            uri.push_back(static_cast<char>(c));
        }
        else
        {
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            uri.append(buffer);
        }
    }
    uri.append("?mode=ro&immutable=1");
    return uri;
}

namespace
{
// SQLite keeps its header numbers high byte first: 0x10 0x00 reads as 4096. At most four bytes fit
// the result.
std::uint32_t BigEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
    {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// Text without a leading number gives 0, which both callers go on to refuse as an id or a version.
long long Number(const std::string& text)
{
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Flushes through a descriptor of its own, so it works for a file SQLite has already closed and,
// with O_DIRECTORY, for a folder.
bool FsyncPath(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The marks, the table and the pages of an opened file. A refusal sets error; a failed query sets
// sqlError only (the caller reports the file as unreadable).
bool CheckMarksAndContent(sqlite3* db, const std::string& subject, std::string& error, std::string& sqlError)
{
    std::string text;
    if (!QueryProfileText(db, "PRAGMA application_id", text, sqlError))
    {
        return false;
    }
    if (const auto id = static_cast<std::uint32_t>(Number(text)); id != PrefStore::kApplicationId)
    {
        error = subject + " is not a Mordane profile (application id " + Hex(id) + ")" + kProfileMoveAside;
        return false;
    }
    if (!QueryProfileText(db, "PRAGMA user_version", text, sqlError))
    {
        return false;
    }
    if (const long long version = Number(text); version > PrefStore::kSchemaVersion)
    {
        error = subject + " was written by a newer Mordane (profile version " + text + ", this build reads " +
                std::to_string(PrefStore::kSchemaVersion) +
                "); update the game or pass --profile with another path";
        return false;
    }
    else if (version < 1)
    {
        error = subject + " has an unknown profile version " + text + kProfileMoveAside;
        return false;
    }
    if (!QueryProfileText(
            db,
            "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)",
            text, sqlError))
    {
        return false;
    }
    if (text != "key,kind,value")
    {
        error = subject + " is not a Mordane profile (" +
                (text.empty() ? "no prefs table" : "prefs table has columns " + text) + ")" +
                kProfileMoveAside;
        return false;
    }
    // The full check: the quick one passes a file whose key index disagrees with its table (found by
    // fuzzing), which then fails half way through a listing. A profile is small enough for it.
    if (!QueryProfileText(db, "PRAGMA integrity_check", text, sqlError))
    {
        return false;
    }
    if (text != "ok")
    {
        std::replace(text.begin(), text.end(), '\n', ' '); // one log line
        error = subject + " is damaged (integrity check: " + text + ")" + kProfileMoveAside;
        return false;
    }
    // The right columns may still come with a damaged definition, or with a trigger another program
    // added, either of which would make the store's writes fail or go astray.
    if (!QueryProfileText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", text,
                          sqlError))
    {
        return false;
    }
    if (std::string wanted = kProfileSchema; wanted.pop_back(), text != wanted)
    {
        error = subject + " is damaged (its prefs table is defined as \"" + text + "\")" + kProfileMoveAside;
        return false;
    }
    if (!QueryProfileText(db,
                          "SELECT group_concat(type || ' ' || name, ', ') FROM sqlite_schema"
                          " WHERE name NOT IN ('prefs', 'sqlite_autoindex_prefs_1')",
                          text, sqlError))
    {
        return false;
    }
    if (!text.empty())
    {
        error = subject + " is not a Mordane profile (it also holds " + text + ")" + kProfileMoveAside;
        return false;
    }
    return true;
}

// First its header by hand, then through SQLite opened immutable (no locks, no -wal or -shm files
// are created).
bool CheckFileOfSize(const std::string& path, std::uint64_t size, const std::string& subject,
                     std::string& error)
{
    if (size == 0)
    {
        error = subject + " is an empty file (0 bytes), not a Mordane profile" + kProfileMoveAside;
        return false;
    }
    unsigned char header[100] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        error = subject + " cannot be read (" + std::strerror(errno) +
                "); check its permissions or pass --profile with another path";
        return false;
    }
    const ssize_t got = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    static const char kMagic[] = "SQLite format 3"; // 16 bytes with the terminating zero
    if (got < 16 || std::memcmp(header, kMagic, sizeof kMagic) != 0)
    {
        error = subject + " is not a Mordane profile (not a SQLite database)" + kProfileMoveAside;
        return false;
    }
    if (got < static_cast<ssize_t>(sizeof header))
    {
        error = subject + " is damaged (truncated to " + std::to_string(size) + " bytes)" + kProfileMoveAside;
        return false;
    }
    // The page count at offset 28 holds only when the change counter (24) matches offset 92.
    std::uint64_t pageSize = BigEndian(header + 16, 2);
    pageSize = pageSize == 1 ? 65536 : pageSize;
    const std::uint32_t pages = BigEndian(header + 28, 4);
    if (pages != 0 && BigEndian(header + 24, 4) == BigEndian(header + 92, 4) && size < pageSize * pages)
    {
        error = subject + " is damaged (truncated: " + std::to_string(size) + " bytes, its header says " +
                std::to_string(pageSize * pages) + ")" + kProfileMoveAside;
        return false;
    }

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(ImmutableProfileUri(path).c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string sqlError = rc != SQLITE_OK ? (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) : "";
    const bool ok = rc == SQLITE_OK && CheckMarksAndContent(db, subject, error, sqlError);
    if (!ok && error.empty())
    {
        error =
            subject + " is damaged or not a Mordane profile (SQLite: " + sqlError + ")" + kProfileMoveAside;
    }
    sqlite3_close(db);
    return ok;
}

// A new player's profile is built under PATH.new and renamed into place once complete, so a crash
// during the first launch leaves either no profile or a whole one, never an empty file.
bool CreateProfile(const std::string& path, std::string& error)
{
    const std::string temp = path + ".new";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    {
        ::unlink((temp + suffix).c_str()); // leftovers of an interrupted first launch; we hold the lock
    }
    sqlite3* db = nullptr;
    std::string sqlError;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string mode;
    bool ok = rc == SQLITE_OK && QueryProfileText(db, "PRAGMA journal_mode=WAL", mode, sqlError);
    if (ok && mode != "wal")
    {
        sqlError = "journal mode " + mode + " instead of wal";
        ok = false;
    }
    const std::string marks = "PRAGMA synchronous=FULL; BEGIN; " + std::string(kProfileSchema) +
                              " PRAGMA application_id=" + std::to_string(PrefStore::kApplicationId) +
                              "; PRAGMA user_version=" + std::to_string(PrefStore::kSchemaVersion) +
                              "; COMMIT;";
    ok = ok && ExecProfileSql(db, marks.c_str(), sqlError);
    if (rc != SQLITE_OK)
    {
        sqlError = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    // Closing the only connection folds the log into the file and removes PATH.new-wal.
    rc = sqlite3_close(db);
    if (ok && rc != SQLITE_OK)
    {
        sqlError = sqlite3_errstr(rc);
        ok = false;
    }
    ok = ok && PlaceProfileFile(temp, path, sqlError);
    if (!ok)
    {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        {
            ::unlink((temp + suffix).c_str());
        }
        error = "profile " + path + " could not be created (" + sqlError +
                "); check the folder or pass --profile with another path";
        return false;
    }
    return true;
}
} // namespace

bool PlaceProfileFile(const std::string& temp, const std::string& path, std::string& why)
{
    if (!FsyncPath(temp, O_RDONLY))
    {
        why = std::string("could not sync ") + temp + " (" + std::strerror(errno) + ")";
        return false;
    }
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0)
    {
        struct stat there = {};
        if (errno != EINVAL && errno != ENOSYS)
        {
            why = errno == EEXIST ? "a file of that name appeared meanwhile" : std::strerror(errno);
            return false;
        }
        // A file system without no-replace renames.
        if (::lstat(path.c_str(), &there) == 0)
        {
            why = "a file of that name appeared meanwhile";
            return false;
        }
        if (::rename(temp.c_str(), path.c_str()) != 0)
        {
            why = std::strerror(errno);
            return false;
        }
    }
    FsyncPath(DirectoryOf(path), O_RDONLY | O_DIRECTORY);
    return true;
}

bool CheckProfileFile(const std::string& path, const std::string& subject, std::string& error)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
    {
        error = subject + " cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(info.st_mode))
    {
        error = subject + " is not a regular file" + kProfileMoveAside;
        return false;
    }
    return CheckFileOfSize(path, static_cast<std::uint64_t>(info.st_size), subject, error);
}

// O_CLOEXEC so a program the game starts (the link
// opener) does not carry the lock past the game. A failed open may unlink the lock file it made,
// so after locking we make sure the locked file is still the one under that name.
bool ProfileLock::Acquire(const std::string& path, std::string& error)
{
    lockPath = path + ".lock";
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        created = false;
        int fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0)
        {
            created = true;
        }
        else if (errno == EEXIST)
        {
            fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT)
            {
                continue;
            }
        }
        if (fd < 0 && (errno == EACCES || errno == EROFS))
        {
            // A folder we may not write in (a profile on read-only media): only an existing
            // profile can be played there, and the lock on the file itself is enough for it.
            struct stat profile = {};
            if (::stat(path.c_str(), &profile) == 0)
            {
                return true;
            }
        }
        if (fd < 0)
        {
            error = "profile " + path + ": cannot create the lock file " + lockPath + " (" +
                    std::strerror(errno) +
                    "); check the folder's permissions or pass --profile with another path";
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        {
            const int flockErrno = errno;
            ::close(fd);
            if (created)
            {
                ::unlink(lockPath.c_str());
            }
            if (flockErrno == EWOULDBLOCK)
            {
                error = "profile " + path +
                        " is in use by another Mordane process; close that game or pass --profile with "
                        "another path";
            }
            else
            {
                error =
                    "profile " + path + ": cannot lock " + lockPath + " (" + std::strerror(flockErrno) + ")";
            }
            return false;
        }
        struct stat held = {};
        struct stat named = {};
        if (::fstat(fd, &held) == 0 && ::stat(lockPath.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
        {
            this->fd = fd;
            return true;
        }
        ::close(fd);
    }
    error = "profile " + path + ": cannot lock " + lockPath + " (it keeps being replaced)";
    return false;
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : fd(other.fd), fileFd(other.fileFd), created(other.created), lockPath(std::move(other.lockPath))
{
    other.fd = -1;
    other.fileFd = -1;
}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept
{
    if (this != &other)
    {
        Abandon();
        fd = other.fd;
        fileFd = other.fileFd;
        created = other.created;
        lockPath = std::move(other.lockPath);
        other.fd = -1;
        other.fileFd = -1;
    }
    return *this;
}

// The profile is opened read-only for the lock only: the store's own reads and writes go through
// SQLite's descriptor. Closing this one would drop SQLite's record locks on the file, so it stays
// open until the store has closed its connection.
bool ProfileLock::HoldFile(const std::string& path, std::string& error)
{
    const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (held < 0)
    {
        error = "profile " + path + " cannot be read (" + std::strerror(errno) +
                "); check its permissions or pass --profile with another path";
        return false;
    }
    if (::flock(held, LOCK_EX | LOCK_NB) != 0)
    {
        const int flockErrno = errno;
        ::close(held);
        error = flockErrno == EWOULDBLOCK
                    ? "profile " + path +
                          " is in use by another Mordane process; close that game or pass --profile with "
                          "another path"
                    : "profile " + path + ": cannot lock it (" + std::strerror(flockErrno) + ")";
        return false;
    }
    fileFd = held;
    return true;
}

void ProfileLock::Close()
{
    for (int* held : {&fileFd, &fd})
    {
        if (*held >= 0)
        {
            ::close(*held);
            *held = -1;
        }
    }
}

void ProfileLock::Abandon()
{
    if (fd >= 0 && created)
    {
        ::unlink(lockPath.c_str());
    }
    Close();
}

bool ProfileWritable(const std::string& path, std::string& why)
{
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
    {
        why = errno == EROFS ? "it is on a read-only file system" : "the file is read-only";
        return false;
    }
    // The log beside it has to be made (and removed at the end) too.
    const std::string dir = DirectoryOf(path);
    if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    {
        why = "its folder " + dir + " is read-only";
        return false;
    }
    return true;
}

bool MakeProfileSideFilesWritable(const std::string& path, std::string& error)
{
    struct stat profile = {};
    if (::stat(path.c_str(), &profile) != 0)
    {
        return true; // the open itself reports a missing file
    }
    for (const char* suffix : {"-wal", "-shm"})
    {
        const std::string side = path + suffix;
        struct stat info = {};
        if (::stat(side.c_str(), &info) != 0 || ::faccessat(AT_FDCWD, side.c_str(), W_OK, AT_EACCESS) == 0)
        {
            continue;
        }
        // SQLite makes these with the profile's permissions, so one made while the profile was
        // read-only stays read-only after the profile is writable again, and every write fails.
        const mode_t wanted = (info.st_mode | (profile.st_mode & 0666)) & 07777;
        if (::chmod(side.c_str(), wanted) != 0 || ::faccessat(AT_FDCWD, side.c_str(), W_OK, AT_EACCESS) != 0)
        {
            error = "profile " + path + ": its log file " + side +
                    " is read-only, so nothing could be saved; make it writable (chmod u+w " + side +
                    ") or pass --profile with another path";
            return false;
        }
        Log::Warning("profile " + path + ": " + side +
                     " was left read-only by a launch while the profile was read-only; made it writable "
                     "again");
    }
    return true;
}

long long ProfileLogBytes(const std::string& path)
{
    struct stat info = {};
    return ::stat((path + "-wal").c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

bool PrepareProfileFile(const std::string& path, ProfileLock& lock, PreparedProfile& prepared,
                        std::string& error)
{
    const std::string dir = DirectoryOf(path);
    struct stat dirInfo = {};
    const bool found = ::stat(dir.c_str(), &dirInfo) == 0;
    if (!found || !S_ISDIR(dirInfo.st_mode))
    {
        const int statErrno = errno;
        std::string why = " is not a folder";
        if (!found)
        {
            why = statErrno == ENOENT || statErrno == ENOTDIR
                      ? " does not exist"
                      : std::string(" cannot be read (") + std::strerror(statErrno) + ")";
        }
        error = "profile " + path + ": the folder " + dir + why +
                "; create it or pass --profile with another path";
        return false;
    }
    if (!lock.Acquire(path, error))
    {
        return false;
    }
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
    {
        if (errno != ENOENT)
        {
            error = "profile " + path + " cannot be read (" + std::strerror(errno) +
                    "); check its permissions or pass --profile with another path";
            return false;
        }
        // A link whose file is gone is not a new player: the profile may be on a drive not mounted.
        struct stat link = {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        {
            char target[4096] = {};
            const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
            error = "profile " + path + " is a link to " + (length > 0 ? std::string(target, length) : "?") +
                    ", which does not exist; bring that file back, remove the link, or pass --profile "
                    "with another path";
            return false;
        }
        if (!CreateProfile(path, error))
        {
            return false;
        }
        prepared.created = true;
        Log::Info("profile " + path + " created for a new player");
    }
    else if (!S_ISREG(info.st_mode))
    {
        error = "profile " + path + " is not a regular file" + kProfileMoveAside;
        return false;
    }
    else if (!CheckFileOfSize(path, static_cast<std::uint64_t>(info.st_size), "profile " + path, error))
    {
        prepared.refusedFile = true;
        return false;
    }
    return lock.HoldFile(path, error);
}

} // namespace mordane

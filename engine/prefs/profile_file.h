#pragma once
// The profile file before the store opens it for play: its folder, the one-process lock, the
// checks that an existing file is a whole Mordane profile, and the making of a new one. A refused
// file is left exactly as it was, with nothing added beside it.
#include <string>

struct sqlite3;

namespace mordane
{

inline constexpr const char* kProfileSchema = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
                                              " kind TEXT NOT NULL CHECK(kind IN ('int','float','string')),"
                                              " value NOT NULL);";
// What the store runs on the table; a file passes its checks only when all of them compile on it.
inline constexpr const char* kProfileSelectSql = "SELECT kind, value FROM prefs WHERE key = ?1";
inline constexpr const char* kProfileUpsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
inline constexpr const char* kProfileAllSql = "SELECT key, kind, value FROM prefs ORDER BY key";

// The end of every message about a profile the game will not use.
inline constexpr const char* kProfileMoveAside = "; move it aside or pass --profile with another path";

// Two flocks held for as long as the store is open: one on the side file PATH.lock, which keeps
// two first launches from making the file at once, and one on the profile file itself, which
// follows the file and not its name, so a link to it is refused too. A failed open removes the
// lock file again when it was the one to make it.
class ProfileLock
{
  public:
    ProfileLock() = default;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ~ProfileLock() { Abandon(); }

    bool Acquire(const std::string& profilePath, std::string& error);
    // Locks the profile file itself; the file must exist.
    bool HoldFile(const std::string& profilePath, std::string& error);
    // Lets go of both locks and keeps the lock file: the store's own end.
    void Close();
    // Lets go, removing the lock file when this lock made it: a refused open leaves nothing behind.
    void Abandon();

  private:
    int fd = -1;
    int fileFd = -1;
    bool created = false;
    std::string lockPath;
};

// What PrepareProfileFile found.
struct PreparedProfile
{
    bool created = false;     // a new player's profile was made just now
    bool refusedFile = false; // the file is there but is not a whole profile (a backup may help)
};

// Makes the file at path ready to be opened read-write: takes the lock, then creates the profile
// when the file is missing and checks it otherwise. False with a message naming the file and what
// to do; the file and its folder are then as they were.
bool PrepareProfileFile(const std::string& path, ProfileLock& lock, PreparedProfile& prepared,
                        std::string& error);

// Checks an existing file without writing a byte to it or beside it. False with a message naming
// `subject` ("profile PATH") and what is wrong.
bool CheckProfileFile(const std::string& path, const std::string& subject, std::string& error);

// Whether this process may write the profile and the log beside it. When it may not, `why` says so
// ("the file is read-only").
bool ProfileWritable(const std::string& path, std::string& why);

// The log and shared-memory files beside a profile (PATH-wal, PATH-shm) that a launch on a
// read-only profile left read-only: made writable again to match the profile. False with a message
// when one cannot be.
bool MakeProfileSideFilesWritable(const std::string& path, std::string& error);

// Bytes in PATH-wal (0 when there is none).
long long ProfileLogBytes(const std::string& path);

// Syncs the finished file `temp` and renames it to `path`, which must not exist yet, then syncs
// the folder: a crash leaves the old state or the whole new file. False with why not.
bool PlaceProfileFile(const std::string& temp, const std::string& path, std::string& why);

// The read-only URI form of a path (file:PATH?mode=ro&immutable=1): no locks, no side files.
std::string ImmutableProfileUri(const std::string& path);

// The first column of the first row of sql as text ("" for no row); false with SQLite's message.
bool QueryProfileText(sqlite3* db, const char* sql, std::string& out, std::string& error);
bool ExecProfileSql(sqlite3* db, const char* sql, std::string& error);

} // namespace mordane

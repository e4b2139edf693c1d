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
// The end of every message about a profile the game will not use.
inline constexpr const char* kProfileMoveAside = "; move it aside or pass --profile with another path";

// flock on the side file PATH.lock, held for as long as the store is open. A failed open removes
// the lock file again when it was the one to make it.
class ProfileLock
{
  public:
    ProfileLock() = default;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    ~ProfileLock() { Abandon(); }

    bool Acquire(const std::string& profilePath, std::string& error);
    // Hands the held descriptor to the store, which closes it (and so unlocks) when it closes.
    int Release();
    void Abandon();

  private:
    int fd = -1;
    bool created = false;
    std::string lockPath;
};

// Makes the file at path ready to be opened read-write: takes the lock, then creates the profile
// when the file is missing and checks it otherwise. False with a message naming the file and what
// to do; the file and its folder are then as they were.
bool PrepareProfileFile(const std::string& path, ProfileLock& lock, std::string& error);

// The first column of the first row of sql as text ("" for no row); false with SQLite's message.
bool QueryProfileText(sqlite3* db, const char* sql, std::string& out, std::string& error);
bool ExecProfileSql(sqlite3* db, const char* sql, std::string& error);

} // namespace mordane

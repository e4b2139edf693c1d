#pragma once
// Rolling copies of the last profile that passed its checks, kept beside it as PATH.backup1
// (newest) to PATH.backup3. Each launch on a whole profile makes a fresh copy from the open
// connection, so a copy is always a whole profile even while the log holds recent writes. When a
// profile is refused, its message names the newest copy that still passes the checks and how to
// use it; the refused file itself is never changed or deleted.
#include <string>

struct sqlite3;

namespace mordane
{

inline constexpr int kProfileBackups = 3;

// PATH.backupN, 1 the newest.
std::string ProfileBackupPath(const std::string& path, int generation);

// Writes a fresh copy of the open profile as generation 1 and moves the older ones up one (the
// oldest goes). False with why not; the older copies are then as they were.
bool MakeProfileBackup(sqlite3* db, const std::string& path, std::string& why);

// The newest backup that passes the profile checks, or "" when none does.
std::string NewestGoodProfileBackup(const std::string& path);

// What to add to a refused profile's message: the newest good backup and the two ways to use it;
// "" when there is none.
std::string ProfileBackupAdvice(const std::string& path);

// Puts a copy of the newest good backup in place of the profile at `path`. Whatever was there
// (with its log files) is moved aside unchanged as PATH.replaced-TIME. Refused while a game holds
// the profile. `report` says what was done, or why nothing was.
bool RestoreProfileBackup(const std::string& path, std::string& report);

} // namespace mordane

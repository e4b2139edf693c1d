/*
 * Plays short series of launches on a scratch profile and checks which backups are left, what a
 * refused open says about them and what a restore puts in place. The cash amount works as a
 * marker: every launch writes its own number, so the number found in a file tells which launch
 * left it. Launch goes through PrefStore and so rotates the backups, while CashIn reads with plain
 * SQLite and leaves them as they are. Scribble damages a file between launches.
 */
#include "engine/prefs/profile_backup.h"

#include "engine/prefs/pref_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mordane
{
namespace
{
using test::ListDir;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The cash a profile file holds, read straight from the file (opening it as a store would back it up).
int CashIn(const std::string& path)
{
    // Stays -1 if the open, the query or the row lookup fails, an amount no launch here writes.
    // The && chain stops at the first failure.
    sqlite3* db = nullptr;
    int cash = -1;
    sqlite3_stmt* stmt = nullptr;
    // SQLITE_OPEN_URI is needed for SQLite to read the name as a URI instead of a plain file name.
    if (sqlite3_open_v2(ImmutableProfileUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'TotalCash'", -1, &stmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
    {
        cash = sqlite3_column_int(stmt, 0);
    }
    // The statement has to go first, since sqlite3_close refuses while one is open. Both calls
    // accept null, so the failure paths end here too.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return cash;
}

// Plays one launch: opens the profile (which backs up what it found) and sets the cash.
void Launch(const std::string& path, int cash)
{
    // The store closes on return, which frees the profile for the next launch. A failed ASSERT
    // leaves this helper but not the calling test.
    auto opened = PrefStore::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    opened.store->SetInt("TotalCash", cash);
}

// Overwrites everything from byte 100, where SQLite's file header ends, and keeps the file's size.
// The file still starts like a database, but its content is ruined.
void Scribble(const std::string& path)
{
    std::string bytes = ReadBytes(path);
    for (std::size_t i = 100; i < bytes.size(); ++i)
    {
        bytes[i] = static_cast<char>(0xA5);
    }
    WriteBytes(path, bytes);
}

TEST(ProfileBackup, EachLaunchKeepsTheProfileItFoundAndTheTwoBefore)
{
    test::QuietLog quiet;
    TempDir dir;
    const std::string path = dir.File("profile.db");
    // Launch n finds n - 1 and leaves n.
    for (int cash = 1; cash <= 5; ++cash)
    {
        Launch(path, cash);
    }
    // The fifth launch found 4; the copies of 1 and the new player's empty file are gone.
    EXPECT_EQ(CashIn(ProfileBackupPath(path, 1)), 4);
    EXPECT_EQ(CashIn(ProfileBackupPath(path, 2)), 3);
    EXPECT_EQ(CashIn(ProfileBackupPath(path, 3)), 2);
    // The exact list also rules out a fourth backup and leftover log files.
    EXPECT_EQ(ListDir(dir.Path()),
              (std::vector<std::string>{"profile.db", "profile.db.backup1", "profile.db.backup2",
                                        "profile.db.backup3", "profile.db.lock"}));
    std::string error;
    EXPECT_TRUE(CheckProfileFile(ProfileBackupPath(path, 1), "backup", error)) << error;
}

TEST(ProfileBackup, ARefusedProfileNamesItsNewestGoodBackupAndIsLeftAlone)
{
    test::QuietLog quiet;
    TempDir dir;
    const std::string path = dir.File("profile.db");
    // Leaves 3 in the profile, 2 in the first backup and 1 in the second.
    for (int cash = 1; cash <= 3; ++cash)
    {
        Launch(path, cash);
    }
    Scribble(path);
    Scribble(ProfileBackupPath(path, 1)); // the newest copy is damaged too: the next one is named
    // Kept to show that neither the refused open nor the restore alters the damaged bytes.
    const std::string refused = ReadBytes(path);

    PrefStore::OpenResult opened = PrefStore::Open(path);
    ASSERT_FALSE(opened.Ok());
    const std::string backup = ProfileBackupPath(path, 2);
    EXPECT_NE(opened.error.find("is damaged"), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find(". Its newest good backup is " + backup + " (saved "), std::string::npos)
        << opened.error;
    EXPECT_NE(opened.error.find("start with --restore-backup to put it in place"), std::string::npos)
        << opened.error;
    EXPECT_NE(opened.error.find("or play on the backup itself with --profile " + backup), std::string::npos)
        << opened.error;
    // Compared inside EXPECT_TRUE so a failure doesn't print two binary files.
    EXPECT_TRUE(ReadBytes(path) == refused);

    std::string report;
    ASSERT_TRUE(RestoreProfileBackup(path, report)) << report;
    // The 1 comes from the second backup, so the damaged first one was passed over.
    EXPECT_EQ(CashIn(path), 1);
    std::string kept;
    for (const std::string& name : ListDir(dir.Path()))
    {
        // The end of the kept file's name isn't fixed, so it is found by prefix; rfind with
        // position 0 matches at the start alone.
        kept = name.rfind("profile.db.replaced-", 0) == 0 ? dir.File(name) : kept;
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(ReadBytes(kept) == refused) << "the refused file was changed";
    EXPECT_EQ(report,
              "profile " + path + " restored from " + backup + "; the file it replaced is kept as " + kept);
    // The restored file must also pass a normal open.
    auto restored = PrefStore::Open(path);
    ASSERT_TRUE(restored) << restored.error;
    EXPECT_EQ(restored.store->GetInt("TotalCash"), 1);
}

TEST(ProfileBackup, WithoutAGoodBackupTheMessageSaysNothingOfOneAndNothingIsRestored)
{
    test::QuietLog quiet;
    TempDir dir;
    const std::string path = dir.File("profile.db");
    // Plain text that was never a database, in a folder where no launch has made a backup.
    WriteBytes(path, "not a profile");
    PrefStore::OpenResult opened = PrefStore::Open(path);
    ASSERT_FALSE(opened.Ok());
    EXPECT_EQ(opened.error.find("backup"), std::string::npos) << opened.error;
    std::string report;
    EXPECT_FALSE(RestoreProfileBackup(path, report));
    EXPECT_EQ(report, "profile " + path + ": there is no good backup to restore (looked for " + path +
                          ".backup1 to " + path + ".backup3)");
    // The failed restore must leave the file in place with its content unchanged.
    EXPECT_EQ(ReadBytes(path), "not a profile");
}

} // namespace
} // namespace mordane

/*
 * Runs PrefStore against in-memory stores and real profile files in scratch folders. One table of
 * values feeds the round-trip tests: each row goes in through the setter its type picks and comes
 * back through the matching getter, either from the same store or after a reopen. The crash,
 * disk-limit and lock tests fork, since a kill or a file size limit acts on a whole process, and
 * then judge the child by its exit, its report and the file it left. Tests that count or search
 * log messages create a QuietLog first, because the recent-message list is shared by the process.
 */
#include "engine/prefs/pref_store.h"

#include "tests/engine/prefs/prefs_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

namespace mordane
{
namespace
{
using test::QuietLog;
using test::TempDir;

using Value = std::variant<int, float, std::string>;

// One key with the value to store and the text All() must give for it.
struct StoredCase
{
    const char* key;
    // The held type picks the setter and the getter. Its index (0 int, 1 float, 2 string) is also
    // cast to PrefKind in the dump test, so the variant's order has to match that enum.
    Value value;
    std::string dumped; // what `prefs dump` shows
};

// Keys must stay distinct: a repeated key would replace its earlier row and break both the
// read-back and the entry count.
const std::vector<StoredCase>& StoredCases()
{
    // Floats dump as the shortest digits that read back to the same float, so FLT_TRUE_MIN, about
    // 1.4e-45, shows as 1e-45. The strings with a zero byte are built with an explicit length of
    // 3, since building from the literal alone would stop after "a".
    static const std::vector<StoredCase> cases = {
        {"TotalCash", 3000, "3000"},
        {"SecondaryWeaponIndex", -1, "-1"},
        {"IntMax", INT_MAX, "2147483647"},
        {"IntMin", INT_MIN, "-2147483648"},
        {"Volume", 0.1f, "0.1"},
        {"Sensitivity", -2.5f, "-2.5"},
        {"FloatMax", FLT_MAX, "3.4028235e+38"},
        {"FloatTiny", FLT_TRUE_MIN, "1e-45"},
        {"FloatInf", INFINITY, "inf"},
        {"PrivacyCheck", std::string("true"), "true"},
        {"Empty", std::string(), ""},
        {"Name", std::string("Gr\xC3\xA9nade \xE2\x9C\x93"), "Gr\xC3\xA9nade \xE2\x9C\x93"},
        {"WithZero", std::string("a\0b", 3), std::string("a\0b", 3)},
        // Keys are case-sensitive: these two are different values.
        {"totalcash", 7, "7"},
    };
    return cases;
}

// get_if gives null for a type that isn't held, so the last branch is reached with a string. A
// fourth type in Value would make std::get throw there until it gets a branch of its own.
void Store(PrefStore& store, const StoredCase& c)
{
    if (const int* i = std::get_if<int>(&c.value))
    {
        store.SetInt(c.key, *i);
    }
    else if (const float* f = std::get_if<float>(&c.value))
    {
        store.SetFloat(c.key, *f);
    }
    else
    {
        store.SetString(c.key, std::get<std::string>(c.value));
    }
}

// The fallbacks passed here (12345, 12345.0f, "fallback") appear nowhere in the table, so a read
// that fell back can't pass for a stored value.
void ExpectStored(PrefStore& store, const StoredCase& c)
{
    // Names the key in a failure, since every row goes through the same few lines.
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.HasKey(c.key));
    if (const int* i = std::get_if<int>(&c.value))
    {
        EXPECT_EQ(store.GetInt(c.key, 12345), *i);
    }
    else if (const float* f = std::get_if<float>(&c.value))
    {
        const float got = store.GetFloat(c.key, 12345.0f);
        // Comparing bits is stricter than ==, which would let -0.0 pass for 0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(*f)) << got << " != " << *f;
    }
    else
    {
        EXPECT_EQ(store.GetString(c.key, "fallback"), std::get<std::string>(c.value));
    }
}

// Uses EXPECT because ASSERT can't be used in a function that returns a value. The result may
// therefore be null, and callers check it before use. The caller owns the store, and destroying it
// closes the profile.
std::unique_ptr<PrefStore> OpenOk(const std::string& path)
{
    PrefStore::OpenResult opened = PrefStore::Open(path);
    EXPECT_TRUE(opened.Ok()) << opened.error;
    return std::move(opened.store);
}

TEST(PrefStoreValues, RoundTripInMemory)
{
    auto store = OpenOk(PrefStore::kMemoryPath);
    ASSERT_TRUE(store);
    // Everything is written before anything is read, so if "TotalCash" and "totalcash" shared an
    // entry, the first would read 7 instead of 3000.
    for (const StoredCase& c : StoredCases())
    {
        Store(*store, c);
    }
    for (const StoredCase& c : StoredCases())
    {
        ExpectStored(*store, c);
    }
}

TEST(PrefStoreValues, PersistAcrossReopenAndDumpSortedByKey)
{
    TempDir dir;
    const std::string path = dir.File("profile.db");
    {
        // The scope ends the first store before the second open, which would be refused while the
        // profile is in use.
        auto store = OpenOk(path);
        ASSERT_TRUE(store);
        for (const StoredCase& c : StoredCases())
        {
            Store(*store, c);
        }
    }
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    for (const StoredCase& c : StoredCases())
    {
        ExpectStored(*store, c);
    }

    // Sorts a copy by byte value, the order All() must return. Capitals come before small letters,
    // so "WithZero" stands ahead of "totalcash".
    std::vector<StoredCase> sorted = StoredCases();
    std::sort(sorted.begin(), sorted.end(),
              [](const StoredCase& a, const StoredCase& b) { return std::strcmp(a.key, b.key) < 0; });
    const std::vector<PrefStore::Entry> all = store->All();
    // Has to stop the test on a mismatch, as the loop below uses the same index for both lists.
    ASSERT_EQ(all.size(), sorted.size());
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        EXPECT_EQ(all[i].key, sorted[i].key);
        const auto expectedKind = static_cast<PrefKind>(sorted[i].value.index());
        EXPECT_EQ(all[i].kind, expectedKind) << all[i].key;
        EXPECT_EQ(all[i].value, sorted[i].dumped) << all[i].key;
    }
}

TEST(PrefStoreValues, AbsentKeyReadsAsTheFallbackWithoutWarning)
{
    // Empties the recent messages, so the last check sees just what these reads logged.
    QuietLog quiet;
    auto store = OpenOk(PrefStore::kMemoryPath);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("TotalCash"));
    // With no fallback given, an absent int reads as 0.
    EXPECT_EQ(store->GetInt("TotalCash"), 0);
    EXPECT_EQ(store->GetInt("TotalCash", 3000), 3000);
    EXPECT_EQ(store->GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("PrivacyCheck", "absent"), "absent");
    EXPECT_FALSE(store->HasKey("TotalCash")); // reading never creates a key
    EXPECT_TRUE(Log::Recent().empty());
}

TEST(PrefStoreValues, WriteReplacesTheValueAndItsKind)
{
    auto store = OpenOk(PrefStore::kMemoryPath);
    ASSERT_TRUE(store);
    store->SetInt("TotalCash", 3000);
    store->SetInt("TotalCash", 2500);
    EXPECT_EQ(store->GetInt("TotalCash"), 2500);
    store->SetString("TotalCash", "lots");
    EXPECT_EQ(store->GetString("TotalCash"), "lots");
    store->SetInt("TotalCash", 100);
    EXPECT_EQ(store->GetInt("TotalCash"), 100);
    // Int, int, string and int went to one key, and one entry remains: a change of kind replaces
    // the old entry instead of adding a second.
    EXPECT_EQ(store->All().size(), 1u);
}

TEST(PrefStoreValues, NanIsRefusedAndTheOldValueKept)
{
    QuietLog quiet;
    auto store = OpenOk(PrefStore::kMemoryPath);
    ASSERT_TRUE(store);
    store->SetFloat("Volume", 0.75f);
    // The setter returns nothing, so the refusal shows in the log and in the value that stays.
    // Infinity, by contrast, is stored, as the FloatInf row shows.
    store->SetFloat("Volume", NAN);
    EXPECT_EQ(store->GetFloat("Volume"), 0.75f);
    EXPECT_TRUE(Log::RecentContains("could not write \"Volume\""));
}

// A write of "K" as one kind paired with a read as another. readsFallback is true when the read
// gave the fallback, and it runs three times per case, so it must not change the store.
struct MismatchCase
{
    const char* name;
    std::function<void(PrefStore&)> store;
    std::function<bool(PrefStore&)> readsFallback;
};

TEST(PrefStoreValues, KindMismatchReadsAsTheFallbackAndWarnsOnce)
{
    // The stored values could all be converted, 2.9f to 2 or "12" to 12, which makes the fallback
    // proof that the store doesn't convert between kinds.
    const std::vector<MismatchCase> cases = {
        {"int read as float", [](PrefStore& s) { s.SetInt("K", 5); },
         [](PrefStore& s) { return s.GetFloat("K", -1.0f) == -1.0f; }},
        {"int read as string", [](PrefStore& s) { s.SetInt("K", 5); },
         [](PrefStore& s) { return s.GetString("K", "fb") == "fb"; }},
        {"float read as int", [](PrefStore& s) { s.SetFloat("K", 2.9f); },
         [](PrefStore& s) { return s.GetInt("K", -1) == -1; }},
        {"string read as int", [](PrefStore& s) { s.SetString("K", "12"); },
         [](PrefStore& s) { return s.GetInt("K", -1) == -1; }},
        {"string read as float", [](PrefStore& s) { s.SetString("K", "1.5"); },
         [](PrefStore& s) { return s.GetFloat("K", -1.0f) == -1.0f; }},
    };
    for (const MismatchCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new log and a new store for each case start the warning count at zero. One shared
        // store would carry the warned state of "K" from case to case.
        QuietLog quiet;
        auto store = OpenOk(PrefStore::kMemoryPath);
        ASSERT_TRUE(store);
        c.store(*store);
        EXPECT_TRUE(c.readsFallback(*store));
        EXPECT_TRUE(c.readsFallback(*store));
        // Stops the test if the log is empty, because the next line reads its first message.
        ASSERT_EQ(Log::Recent().size(), 1u) << "one warning for repeated reads";
        EXPECT_NE(Log::Recent().front().find("key \"K\""), std::string::npos) << Log::Recent().front();
        EXPECT_TRUE(store->HasKey("K"));

        // Writing the key again makes a later mismatch worth a new warning.
        c.store(*store);
        EXPECT_TRUE(c.readsFallback(*store));
        EXPECT_EQ(Log::Recent().size(), 2u);
    }
}

// Values damaged outside the game (a hand-edited file, another tool) must read as the fallback.
TEST(PrefStoreValues, DamagedStoredValuesReadAsTheFallback)
{
    QuietLog quiet;
    TempDir dir;
    const std::string path = dir.File("profile.db");
    // Opening once creates the file and its prefs table. The reset closes the store before the raw
    // connection writes to the file.
    OpenOk(path).reset();
    ASSERT_TRUE(test::RawExec(path,
                              "PRAGMA ignore_check_constraints=ON;"
                              "INSERT INTO prefs VALUES('TextInt','int','abc'),('HugeInt','int',5000000000),"
                              "('RealInt','int',2.5),('TextFloat','float','x'),('IntString','string',5),"
                              "('BlobString','string',x'00ff'),('Odd','bool',1);"));
    // Bad rows don't make the open fail; each one is dealt with when its key is read.
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("TextInt", -7), -7);
    EXPECT_EQ(store->GetInt("HugeInt", -7), -7);
    EXPECT_EQ(store->GetInt("RealInt", -7), -7);
    EXPECT_EQ(store->GetFloat("TextFloat", -7.0f), -7.0f);
    EXPECT_EQ(store->GetString("IntString", "fb"), "fb");
    EXPECT_EQ(store->GetString("BlobString", "fb"), "fb");
    EXPECT_EQ(store->GetInt("Odd", -7), -7);
    for (const char* key : {"TextInt", "HugeInt", "RealInt", "TextFloat", "IntString", "BlobString", "Odd"})
    {
        // Each damaged key needs its own message with the path, so one warning can't stand in for
        // the others.
        EXPECT_TRUE(Log::RecentContains(path + ": key \"" + key + "\"")) << key;
    }
    EXPECT_EQ(store->All().size(), 7u); // the dump still lists them
}

TEST(PrefStoreDurability, ValueWrittenBeforeAKillIsThereOnReopen)
{
    TempDir dir;
    const std::string path = dir.File("profile.db");
    // The child sends a byte on this pipe once its writes have returned, so the kill can't come
    // before them.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on its error paths. A normal return would run the TempDir
    // destructor and delete the folder the parent is still using, then carry on with the test run.
    if (child == 0)
    {
        Log::SetEcho(false);
        auto opened = PrefStore::Open(path);
        if (!opened)
        {
            _exit(1);
        }
        opened.store->SetInt("TotalCash", 4321);
        opened.store->SetString("PrivacyCheck", "true");
        const char done = 'x';
        if (write(ready[1], &done, 1) != 1)
        {
            _exit(2);
        }
        pause(); // killed here, without closing the store
        _exit(3);
    }
    // With the parent's write end closed, a child that dies early makes the read below return 0
    // and fail the test instead of blocking it.
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    // SIGKILL can't be caught, so no destructor in the child closes the store or folds the log.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting here makes sure the child and its hold on the profile are gone before the reopen.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The values live only in the log until a checkpoint, so this also proves the log is replayed.
    ASSERT_TRUE(std::filesystem::exists(path + "-wal"));

    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("TotalCash"), 4321);
    EXPECT_EQ(store->GetString("PrivacyCheck"), "true");
}

TEST(PrefStoreDurability, CheckpointFoldsTheLogIntoTheProfileFile)
{
    TempDir dir;
    const std::string path = dir.File("profile.db");
    // This store stays open to the end of the test. Closing it could fold the log as well and hide
    // a Checkpoint that did nothing.
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    store->SetInt("UnlockedLevels", 6);
    store->Checkpoint();

    // The main file alone, without its log, now holds the value.
    const std::string copy = dir.File("copy.db");
    // The copy has a new name and so no log beside it, which means the value must come from the
    // main file's bytes.
    test::WriteBytes(copy, test::ReadBytes(path));
    auto fromCopy = OpenOk(copy);
    ASSERT_TRUE(fromCopy);
    EXPECT_EQ(fromCopy->GetInt("UnlockedLevels"), 6);
}

// A write the disk refuses is logged with the file and the key, and the game goes on.
TEST(PrefStoreDurability, RefusedWriteIsLoggedAndPlayGoesOn)
{
    TempDir dir;
    const std::string path = dir.File("profile.db");
    // The size limit applies to a whole process, so it is set in a child and leaves the other
    // tests alone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // A file size limit makes the log's next growth fail as a full disk would.
        QuietLog quiet;
        // The default action of SIGXFSZ ends the process. When it is ignored, the write that
        // passes the limit fails with an error the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        auto opened = PrefStore::Open(path);
        if (!opened)
        {
            _exit(10);
        }
        PrefStore& store = *opened.store;
        store.SetInt("TotalCash", 3000);
        // Allows 8192 bytes beyond the log's present size. Twenty values of 3000 bytes come to
        // 60000, so a refusal must come well before the loop runs out.
        const rlimit limit = {static_cast<rlim_t>(std::filesystem::file_size(path + "-wal") + 8192),
                              RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(3000, 'x');
        bool refused = false;
        for (int i = 0; i < 20 && !refused; ++i)
        {
            const std::string key = "Filler" + std::to_string(i);
            store.SetString(key, big);
            const std::string expected = path + ": could not write \"" + key + "\"";
            // Looks for this round's key, so the loop ends on the write that was refused and the
            // message has to name that key.
            refused = Log::RecentContains(expected);
        }
        if (!refused)
        {
            _exit(11);
        }
        // The earlier value must still be readable through the same store after the refusal.
        _exit(store.GetInt("TotalCash") == 3000 ? 0 : 12);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Fails if a signal ended the child, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: open failed, 11: no error logged, 12: old value lost";
}

TEST(PrefStoreLock, SecondOpenOfTheSameProfileIsRefused)
{
    TempDir dir;
    const std::string path = dir.File("profile.db");
    // Two pipes keep the processes in step: "ready" reports that the child has tried to open, and
    // "quit" keeps it alive, holding the lock, until the parent has tried too.
    int ready[2];
    int quit[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(quit), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        Log::SetEcho(false);
        auto opened = PrefStore::Open(path);
        const char state = opened ? 'y' : 'n';
        char ignored = 0;
        // The child waits in read with its store still in scope. A closed pipe returns 0 and also
        // lets it go on.
        if (write(ready[1], &state, 1) != 1 || read(quit[0], &ignored, 1) < 0)
        {
            _exit(2);
        }
        // _exit skips the store's destructor, so the lock is given up by the end of the process
        // alone.
        _exit(0);
    }
    char state = 0;
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    ASSERT_EQ(state, 'y');

    // Calls Open directly because OpenOk would report the expected refusal as a failure.
    PrefStore::OpenResult second = PrefStore::Open(path);
    EXPECT_FALSE(second.Ok());
    EXPECT_EQ(second.error,
              "profile " + path +
                  " is in use by another Mordane process; close that game or pass --profile with"
                  " another path");

    const char go = 'q';
    ASSERT_EQ(write(quit[1], &go, 1), 1);
    int status = 0;
    // The child must be gone before the profile is opened again, or the last check could meet its
    // lock.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    for (int fd : {ready[0], ready[1], quit[0], quit[1]})
    {
        close(fd);
    }
    // The lock goes with the process that held it.
    auto afterwards = OpenOk(path);
    EXPECT_TRUE(afterwards);
}

TEST(PrefStoreLock, OneStoreAProfileInsideOneProcessToo)
{
    TempDir dir;
    const std::string path = dir.File("profile.db");
    auto first = OpenOk(path);
    ASSERT_TRUE(first);
    // Some file locks, such as POSIX record locks, are granted again to the process that already
    // holds them, so refusal within one process needs its own check.
    PrefStore::OpenResult second = PrefStore::Open(path);
    EXPECT_FALSE(second.Ok());
    EXPECT_NE(second.error.find("is in use by another Mordane process"), std::string::npos) << second.error;
    first.reset();
    // The temporary store shows the lock was freed by the reset, and closes at the end of this
    // statement.
    EXPECT_TRUE(OpenOk(path));

    // In-memory stores share nothing and take no lock.
    auto a = OpenOk(PrefStore::kMemoryPath);
    auto b = OpenOk(PrefStore::kMemoryPath);
    ASSERT_TRUE(a && b);
    a->SetInt("TotalCash", 1);
    EXPECT_FALSE(b->HasKey("TotalCash"));
}

// The lock follows the file, not its name: another name for the same profile is refused too.
TEST(PrefStoreLock, ALinkToAProfileInUseIsRefused)
{
    TempDir dir;
    const std::string path = dir.File("profile.db");
    auto first = OpenOk(path);
    ASSERT_TRUE(first);
    // A check on resolved paths would catch the symlink but not the hard link, which is a second
    // directory entry for the same file.
    std::filesystem::create_symlink(path, dir.File("symlink.db"));
    std::filesystem::create_hard_link(path, dir.File("hardlink.db"));
    for (const char* name : {"symlink.db", "hardlink.db"})
    {
        SCOPED_TRACE(name);
        const std::string other = dir.File(name);
        PrefStore::OpenResult second = PrefStore::Open(other);
        EXPECT_FALSE(second.Ok());
        EXPECT_EQ(second.error,
                  "profile " + other +
                      " is in use by another Mordane process; close that game or pass --profile "
                      "with another path");
        EXPECT_FALSE(std::filesystem::exists(other + ".lock")) << "the refused open leaves its lock file";
    }
    // The first store still works after the refused opens. Once it closes, the link opens normally
    // and reads the same 10.
    first->SetInt("TotalCash", 10);
    first.reset();
    auto viaLink = OpenOk(dir.File("symlink.db"));
    ASSERT_TRUE(viaLink);
    EXPECT_EQ(viaLink->GetInt("TotalCash"), 10);
}

using test::InChildProcess;

// A batch lands whole or not at all; a kill inside one loses all of it and nothing written
// before it.
TEST(PrefStoreBatch, AKillInsideABatchLeavesNoneOfItAndAnEndedBatchAllOfIt)
{
    TempDir dir;
    const std::string path = dir.File("profile.db");
    // A killed child never sends its report, so an empty string here means the kill happened. Any
    // text is an open error, a failed check or "not killed".
    const std::string said = InChildProcess(
        [&]() -> std::string
        {
            auto opened = PrefStore::Open(path);
            if (!opened)
            {
                return opened.error;
            }
            PrefStore& store = *opened.store;
            // Committed before the batch starts, so this 5000 has to survive the kill.
            store.SetInt("TotalCash", 5000);
            store.BeginBatch();
            store.SetInt("TotalGranades", 3);
            store.BeginBatch(); // nested: only the outer end commits
            store.SetInt("TotalCash", 0);
            store.EndBatch();
            // Both writes must be readable before the outer batch ends, including the one whose
            // inner EndBatch has already run.
            if (store.GetInt("TotalCash") != 0 || store.GetInt("TotalGranades") != 3)
            {
                return "reads inside a batch do not see its writes";
            }
            kill(getpid(), SIGKILL);
            return "not killed";
        });
    EXPECT_EQ(said, "");
    {
        // The scope closes this store so the next child can open the profile.
        auto store = OpenOk(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("TotalCash"), 5000);
        EXPECT_FALSE(store->HasKey("TotalGranades"));
    }
    // The same two writes with the batch ended before the kill: now both must be there, which
    // places the commit inside EndBatch.
    EXPECT_EQ(InChildProcess(
                  [&]() -> std::string
                  {
                      auto opened = PrefStore::Open(path);
                      if (!opened)
                      {
                          return opened.error;
                      }
                      opened.store->BeginBatch();
                      opened.store->SetInt("TotalGranades", 3);
                      opened.store->SetInt("TotalCash", 0);
                      opened.store->EndBatch();
                      kill(getpid(), SIGKILL);
                      return "not killed";
                  }),
              "");
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("TotalCash"), 0);
    EXPECT_EQ(store->GetInt("TotalGranades"), 3);
}

// A batch whose write the disk refuses is dropped whole, and the player is told progress is
// not being saved until a write gets through again.
TEST(PrefStoreBatch, AFailedWriteDropsTheWholeBatch)
{
    TempDir dir;
    const std::string path = dir.File("profile.db");
    const std::string said = InChildProcess(
        [&]() -> std::string
        {
            // Without this, the limit set below would kill the child instead of making a write
            // fail.
            std::signal(SIGXFSZ, SIG_IGN);
            auto opened = PrefStore::Open(path);
            if (!opened)
            {
                return opened.error;
            }
            PrefStore& store = *opened.store;
            store.SetInt("TotalCash", 5000);
            const rlimit limit = {static_cast<rlim_t>(std::filesystem::file_size(path + "-wal") + 8192),
                                  RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &limit);
            store.BeginBatch();
            store.SetInt("TotalCash", 0);
            // The 60000 bytes of filler can't fit in 8192 bytes of room, so the batch can't be
            // committed. The small writes before and after the filler must be lost with it.
            for (int i = 0; i < 20; ++i)
            {
                store.SetString("Filler" + std::to_string(i), std::string(3000, 'x'));
            }
            store.SetInt("TotalGranades", 3);
            store.EndBatch();
            if (store.SaveProblem().find("could not") == std::string::npos)
            {
                return "no save problem reported: \"" + store.SaveProblem() + "\"";
            }
            // Checks a write from before the filler, the first filler and one from after it, so
            // neither end of the batch may slip through.
            if (store.GetInt("TotalCash") != 5000 || store.HasKey("TotalGranades") || store.HasKey("Filler0"))
            {
                return "part of the failed batch was kept";
            }
            // The soft limit can be raised again because the hard limit was left at infinity.
            const rlimit none = {RLIM_INFINITY, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &none);
            // One write that succeeds is enough to clear the reported problem.
            store.SetInt("TotalCash", 4000);
            return store.SaveProblem().empty() ? "" : "the problem outlived a good write";
        });
    EXPECT_EQ(said, "");
}

} // namespace
} // namespace mordane

#include "engine/prefs/pref_store.h"

#include "engine/log/log.h"
#include "engine/prefs/profile_backup.h"
#include "engine/prefs/profile_file.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace mordane
{
namespace
{
// How long SQLite keeps retrying when another connection holds a lock it needs, before the call
// fails as busy.
constexpr int kBusyTimeoutMs = 2000;
// Checkpoints belong to scene loads (PrefStore::Checkpoint). This backstop (~64 MB of log) only
// fires if a session writes tens of thousands of values without ever loading a scene.
constexpr int kBackstopCheckpointPages = 16384;
// After a checkpoint the log is rewritten from its start, which syncs faster than growing it; this
// caps the log file kept on disk for that.
constexpr long long kLogSizeLimitBytes = 4 << 20;

// For messages only: quotes inside the text are not escaped, so the result must not go into SQL.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    out.append(text);
    out.push_back('"');
    return out;
}

// The shortest text that reads back as the same float.
std::string FloatText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Leaves kind untouched when the name is unknown, so callers must check the result or set a
// default first.
bool KindFromName(std::string_view name, PrefKind& kind)
{
    for (PrefKind candidate : {PrefKind::Int, PrefKind::Float, PrefKind::String})
    {
        if (name == PrefKindName(candidate))
        {
            kind = candidate;
            return true;
        }
    }
    return false;
}
} // namespace

const char* PrefKindName(PrefKind kind)
{
    switch (kind)
    {
    case PrefKind::Int:
        return "int";
    case PrefKind::Float:
        return "float";
    case PrefKind::String:
        return "string";
    }
    return "?";
}

// A copy of one row's columns, so the statement can be reset before the values are used. The text
// is filled only when the value is stored as text; valueType tells which member counts.
struct PrefStore::Row
{
    std::string kindName;
    int valueType = SQLITE_NULL;
    sqlite3_int64 intValue = 0;
    double floatValue = 0.0;
    std::string text;
};

PrefStore::OpenResult PrefStore::Open(const std::string& path)
{
    OpenResult result;
    if (path.empty())
    {
        result.error = "no profile path given; pass --profile PATH";
        return result;
    }
    const bool memory = path == kMemoryPath;
    ProfileLock lock;
    PreparedProfile prepared;
    if (!memory && !PrepareProfileFile(path, lock, prepared, result.error))
    {
        if (prepared.refusedFile)
        {
            result.error += ProfileBackupAdvice(path);
        }
        return result;
    }

    bool readOnly = false;
    std::string readOnlyWhy;
    sqlite3* db = Connect(path, readOnly, readOnlyWhy, result.error);
    if (db == nullptr)
    {
        return result;
    }
    std::unique_ptr<PrefStore> store(new PrefStore(path, db, std::move(lock), memory));
    std::string sqlError;
    if (!store->Prepare(sqlError))
    {
        store->lock.Abandon(); // a refused open leaves no lock file behind
        result.error =
            "profile " + path + " could not be opened (SQLite: " + sqlError + ")" + kProfileMoveAside;
        return result;
    }
    if (readOnly)
    {
        store->readOnly = true;
        store->saveProblem = "the profile " + path + " cannot be written (" + readOnlyWhy + ")";
        Log::Warning("profile " + path + " is read-only (" + readOnlyWhy + "): progress will not be saved");
    }
    else if (!memory && !prepared.created)
    {
        // The file has just passed its checks: the moment to keep a copy of it.
        if (std::string why; !MakeProfileBackup(db, path, why))
        {
            Log::Warning("profile " + path + ": no backup made this time (" + why + ")");
        }
    }
    result.store = std::move(store);
    return result;
}

sqlite3* PrefStore::Connect(const std::string& path, bool& readOnly, std::string& readOnlyWhy,
                            std::string& error)
{
    const bool memory = path == kMemoryPath;
    readOnly = !memory && !ProfileWritable(path, readOnlyWhy);
    std::string target = path;
    int flags = SQLITE_OPEN_READWRITE | (memory ? SQLITE_OPEN_CREATE : 0);
    if (readOnly)
    {
        // Opened in place, SQLite would make the log files beside it, read-only like the profile,
        // and they would keep every later launch from saving. Immutable, it makes none; that holds
        // only while the log is empty.
        if (ProfileLogBytes(path) > 0)
        {
            error = "profile " + path + " is read-only (" + readOnlyWhy + ") and its log " + path +
                    "-wal holds changes not yet in it; make it writable so the game can fold them in, or "
                    "pass --profile with another path";
            return nullptr;
        }
        target = ImmutableProfileUri(path);
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    }
    else if (!memory && !MakeProfileSideFilesWritable(path, error))
    {
        return nullptr;
    }

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
    std::string sqlError;
    bool ok = rc == SQLITE_OK;
    if (!ok)
    {
        sqlError = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    if (ok)
    {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        if (memory)
        {
            ok = ExecProfileSql(db, kProfileSchema, sqlError);
        }
        else if (!readOnly)
        {
            std::string mode;
            ok = ExecProfileSql(db, "PRAGMA synchronous=FULL", sqlError) &&
                 ExecProfileSql(db,
                                ("PRAGMA journal_size_limit=" + std::to_string(kLogSizeLimitBytes)).c_str(),
                                sqlError) &&
                 QueryProfileText(db, "PRAGMA journal_mode", mode, sqlError);
            if (ok && mode != "wal")
            {
                // Only the creation sets it; a profile someone switched back gets it again.
                Log::Warning("profile " + path + " was in journal mode " + mode +
                             "; switching it back to wal");
                ok = QueryProfileText(db, "PRAGMA journal_mode=WAL", mode, sqlError);
            }
            sqlite3_wal_autocheckpoint(db, kBackstopCheckpointPages);
        }
    }
    if (!ok)
    {
        sqlite3_close(db);
        error = "profile " + path + " could not be opened (SQLite: " + sqlError + ")" + kProfileMoveAside;
        return nullptr;
    }
    return db;
}

PrefStore::PrefStore(std::string path, sqlite3* db, ProfileLock lock, bool memory)
    : filePath(std::move(path)), db(db), lock(std::move(lock)), memory(memory)
{
}

PrefStore::~PrefStore()
{
    if (batchDepth > 0)
    {
        batchDepth = 1;
        EndBatch();
    }
    sqlite3_finalize(selectStmt);
    sqlite3_finalize(upsertStmt);
    sqlite3_finalize(allStmt);
    // The last connection to close checkpoints and removes the -wal file.
    if (sqlite3_close(db) != SQLITE_OK)
    {
        Log::Warning("profile " + filePath + " did not close cleanly: " + sqlite3_errmsg(db));
    }
    // Only now: closing the lock's descriptor earlier would drop SQLite's locks on the file.
    lock.Close();
}

bool PrefStore::Prepare(std::string& error)
{
    const auto prepare = [&](const char* sql, sqlite3_stmt** stmt)
    {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK)
        {
            return true;
        }
        error = sqlite3_errmsg(db);
        return false;
    };
    return prepare(kProfileSelectSql, &selectStmt) && prepare(kProfileUpsertSql, &upsertStmt) &&
           prepare(kProfileAllSql, &allStmt);
}

// Returns false both for an absent key and for a failed read; only the failure is logged.
bool PrefStore::Find(std::string_view key, Row& row)
{
    // SQLITE_STATIC makes SQLite use the caller's bytes without a copy. They outlive the step
    // below, and the next lookup binds again before it steps. The length is passed because a
    // string_view need not end in a zero.
    sqlite3_bind_text(selectStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(selectStmt);
    bool found = false;
    if (rc == SQLITE_ROW)
    {
        found = true;
        const unsigned char* kindText = sqlite3_column_text(selectStmt, 0);
        row.kindName = kindText != nullptr ? reinterpret_cast<const char*>(kindText) : "";
        // Ask for the type before reading the value: a converting read can leave the reported type
        // undefined.
        row.valueType = sqlite3_column_type(selectStmt, 1);
        row.intValue = sqlite3_column_int64(selectStmt, 1);
        row.floatValue = sqlite3_column_double(selectStmt, 1);
        if (row.valueType == SQLITE_TEXT)
        {
            const unsigned char* text = sqlite3_column_text(selectStmt, 1);
            row.text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(selectStmt, 1));
        }
    }
    else if (rc != SQLITE_DONE)
    {
        Log::Error("profile " + filePath + ": could not read " + Quoted(key) + " (" + sqlite3_errmsg(db) +
                   "); using the fallback");
    }
    // An unfinished select would hold its read snapshot open and keep Checkpoint from restarting
    // the log. The error message above is taken before this call.
    sqlite3_reset(selectStmt);
    return found;
}

// Checks in turn that the kind is known, that it is the wanted one, and that the stored value fits
// it. Kinds are never converted: reading an int key as a float gives the fallback.
bool PrefStore::Accept(std::string_view key, const Row& row, PrefKind wanted)
{
    PrefKind stored = PrefKind::Int;
    const bool known = KindFromName(row.kindName, stored);
    std::string fault;
    if (!known)
    {
        fault = "has the unknown kind " + Quoted(row.kindName);
    }
    else if (stored != wanted)
    {
        fault = std::string("holds a ") + PrefKindName(stored) + ", not a " + PrefKindName(wanted);
    }
    else
    {
        bool valueOk = false;
        switch (wanted)
        {
        case PrefKind::Int:
            // SQLite integers have 64 bits, so 3000000000 is a valid column value but too large
            // for an int and counts as damaged.
            valueOk = row.valueType == SQLITE_INTEGER && row.intValue >= std::numeric_limits<int>::min() &&
                      row.intValue <= std::numeric_limits<int>::max();
            break;
        case PrefKind::Float:
            // A whole number may be held as an integer even under the float kind, so both types
            // pass.
            valueOk = row.valueType == SQLITE_FLOAT || row.valueType == SQLITE_INTEGER;
            break;
        case PrefKind::String:
            valueOk = row.valueType == SQLITE_TEXT;
            break;
        }
        if (valueOk)
        {
            return true;
        }
        fault = std::string("has a damaged ") + PrefKindName(wanted) + " value";
    }
    // The insert reports true only the first time; BeginWrite takes the key out again, which
    // re-arms the warning.
    if (warnedKeys.insert(std::string(key)).second)
    {
        Log::Warning("profile " + filePath + ": key " + Quoted(key) + " " + fault + "; using the fallback");
    }
    return false;
}

int PrefStore::GetInt(std::string_view key, int fallback)
{
    Row row;
    if (!Find(key, row) || !Accept(key, row, PrefKind::Int))
    {
        return fallback;
    }
    return static_cast<int>(row.intValue);
}

float PrefStore::GetFloat(std::string_view key, float fallback)
{
    Row row;
    if (!Find(key, row) || !Accept(key, row, PrefKind::Float))
    {
        return fallback;
    }
    return static_cast<float>(row.valueType == SQLITE_INTEGER ? static_cast<double>(row.intValue)
                                                              : row.floatValue);
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback)
{
    Row row;
    if (!Find(key, row) || !Accept(key, row, PrefKind::String))
    {
        return std::string(fallback);
    }
    return row.text;
}

// Looks only for the row, so a key whose value Accept would turn down still counts as present.
bool PrefStore::HasKey(std::string_view key)
{
    Row row;
    return Find(key, row);
}

// Starts a write on the shared upsert. Nothing may use that statement between this call and
// Commit, and the value must be bound as parameter 3.
sqlite3_stmt* PrefStore::BeginWrite(std::string_view key, PrefKind kind)
{
    warnedKeys.erase(std::string(key));
    sqlite3_bind_text(upsertStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsertStmt, 2, PrefKindName(kind), -1, SQLITE_STATIC);
    return upsertStmt;
}

void PrefStore::Commit(std::string_view key)
{
    // Outside a batch each statement commits (and syncs the log) before it returns. Once a batch
    // has failed its later writes are dropped too: SQLite may already have rolled it back, and
    // they would then commit one by one.
    if (batchDepth > 0 && batchFailed)
    {
        Log::Error("profile " + filePath + ": " + Quoted(key) + " not written (its batch has failed)");
    }
    else if (sqlite3_step(upsertStmt) != SQLITE_DONE)
    {
        const std::string problem = "could not write " + Quoted(key) + " (" + sqlite3_errmsg(db) + ")";
        Log::Error("profile " + filePath + ": " + problem);
        WriteFailed(problem);
    }
    else if (batchDepth == 0 && !readOnly)
    {
        saveProblem.clear();
    }
    sqlite3_reset(upsertStmt);
    sqlite3_clear_bindings(upsertStmt);
}

void PrefStore::WriteFailed(std::string problem)
{
    batchFailed = batchFailed || batchDepth > 0;
    if (!readOnly)
    {
        saveProblem = "the profile " + filePath + " " + problem;
    }
}

void PrefStore::BeginBatch()
{
    if (batchDepth++ > 0)
    {
        return;
    }
    batchFailed = false;
    // IMMEDIATE takes the write lock now, so the batch cannot fail half way for want of it.
    if (std::string error; !ExecProfileSql(db, "BEGIN IMMEDIATE", error))
    {
        Log::Error("profile " + filePath + ": could not start a batch of writes (" + error + ")");
        WriteFailed("could not start a batch of writes (" + error + ")");
    }
}

void PrefStore::EndBatch()
{
    if (batchDepth == 0 || --batchDepth > 0)
    {
        return;
    }
    if (sqlite3_get_autocommit(db) != 0)
    {
        return; // BEGIN failed, or SQLite already rolled it back after an error
    }
    std::string error;
    if (batchFailed)
    {
        ExecProfileSql(db, "ROLLBACK", error);
        Log::Error("profile " + filePath + ": a batch of writes failed and none of it was saved");
        return;
    }
    if (!ExecProfileSql(db, "COMMIT", error))
    {
        Log::Error("profile " + filePath + ": could not save a batch of writes (" + error + ")");
        ExecProfileSql(db, "ROLLBACK", error);
        WriteFailed("could not save a batch of writes");
        return;
    }
    if (!readOnly)
    {
        saveProblem.clear();
    }
}

void PrefStore::SetInt(std::string_view key, int value)
{
    sqlite3_bind_int(BeginWrite(key, PrefKind::Int), 3, value);
    Commit(key);
}

void PrefStore::SetFloat(std::string_view key, float value)
{
    if (std::isnan(value))
    {
        // SQLite stores NaN as NULL, which the table refuses; keep the old value.
        Log::Error("profile " + filePath + ": could not write " + Quoted(key) +
                   " (the value is not a number)");
        return;
    }
    // Each float fits a double exactly, so GetFloat gets the same float back.
    sqlite3_bind_double(BeginWrite(key, PrefKind::Float), 3, static_cast<double>(value));
    Commit(key);
}

void PrefStore::SetString(std::string_view key, std::string_view value)
{
    sqlite3_bind_text(BeginWrite(key, PrefKind::String), 3, value.data(), static_cast<int>(value.size()),
                      SQLITE_STATIC);
    Commit(key);
}

std::vector<PrefStore::Entry> PrefStore::All()
{
    std::vector<Entry> entries;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(allStmt)) == SQLITE_ROW)
    {
        Entry entry;
        const unsigned char* key = sqlite3_column_text(allStmt, 0);
        entry.key.assign(reinterpret_cast<const char*>(key), sqlite3_column_bytes(allStmt, 0));
        const unsigned char* kindText = sqlite3_column_text(allStmt, 1);
        // An unknown kind leaves the entry at its default, Int, and its value is listed as plain
        // text.
        KindFromName(kindText != nullptr ? reinterpret_cast<const char*>(kindText) : "", entry.kind);
        if (entry.kind == PrefKind::Float && sqlite3_column_type(allStmt, 2) != SQLITE_TEXT)
        {
            // Narrowed first, so the text is the shortest for a float: 0.1f is stored as
            // 0.10000000149 and a bit more, yet prints as 0.1.
            entry.value = FloatText(static_cast<float>(sqlite3_column_double(allStmt, 2)));
        }
        else
        {
            // Fetch the text before its byte count, since SQLite may convert the value to text
            // here and the count has to describe the result. A NULL gives an empty string and a
            // count of 0.
            const unsigned char* text = sqlite3_column_text(allStmt, 2);
            entry.value.assign(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                               sqlite3_column_bytes(allStmt, 2));
        }
        entries.push_back(std::move(entry));
    }
    // A read that fails midway still returns the entries gathered so far.
    if (rc != SQLITE_DONE)
    {
        Log::Error("profile " + filePath + ": could not list the stored values (" + sqlite3_errmsg(db) + ")");
    }
    sqlite3_reset(allStmt);
    return entries;
}

void PrefStore::Checkpoint()
{
    if (memory || readOnly || batchDepth > 0)
    {
        return; // no log of our own, or a batch is open
    }
    // RESTART keeps the log file so the next writes reuse it in place instead of growing it. A log
    // grown past the limit is cut here instead: cutting it on the next write would stall play.
    struct stat info = {};
    const bool oversized =
        ::stat((filePath + "-wal").c_str(), &info) == 0 && info.st_size > kLogSizeLimitBytes;
    const int mode = oversized ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_RESTART;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, mode, nullptr, nullptr);
    if (rc != SQLITE_OK)
    {
        Log::Warning("profile " + filePath + ": checkpoint failed (" + sqlite3_errmsg(db) +
                     "); will retry later");
    }
}

} // namespace mordane

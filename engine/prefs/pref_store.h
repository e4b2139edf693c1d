#pragma once
// The player's profile on disk: a flat key-value store of int, float and string values under
// case-sensitive keys, one SQLite file a player. Every write is committed before it returns, so
// a crash or a kill never loses a value the game was told it had written.
//
// Only a missing file is a new player. An existing file that is empty, foreign, damaged or from a
// newer build is never replaced or touched: Open fails with a message that names the file, says
// what to do and names the newest good backup (profile_backup.h), and the file stays exactly as it
// was. A profile the game may not write opens read-only: reads work, every write fails and
// SaveProblem() says so.
//
// One thread; a store is held by one game process at a time (a lock on the file itself, so a
// second name for it is refused too, and one on the side file PATH.lock).
#include "engine/prefs/profile_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mordane
{

enum class PrefKind
{
    Int,
    Float,
    String,
};

// "int", "float" or "string": the words stored in the kind column and shown by `prefs dump`.
const char* PrefKindName(PrefKind kind);

class PrefStore
{
  public:
    // One stored value as `prefs dump` shows it; value is the decimal int, the float in its
    // shortest exact form, or the string itself.
    struct Entry
    {
        std::string key;
        PrefKind kind = PrefKind::Int;
        std::string value;
    };

    struct OpenResult
    {
        std::unique_ptr<PrefStore> store; // set on success
        std::string error;                // otherwise: names the file and says what to do

        bool Ok() const { return store != nullptr; }
        explicit operator bool() const { return Ok(); }
    };

    static constexpr std::uint32_t kApplicationId = 0x4D4F5244; // 'MORD'
    static constexpr int kSchemaVersion = 1;
    static constexpr const char* kMemoryPath = ":memory:";

    // Opens the profile at path, creating it only when the file is missing. ":memory:" opens a
    // fresh store that lives as long as the object (tests, and the no-profile fallback).
    static OpenResult Open(const std::string& path);

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Reads return the fallback for an absent key, and also for a key stored with another kind
    // or a damaged value (with one warning naming the key, until the key is written again).
    int GetInt(std::string_view key, int fallback = 0);
    float GetFloat(std::string_view key, float fallback = 0.0f);
    std::string GetString(std::string_view key, std::string_view fallback = "");
    bool HasKey(std::string_view key);

    // Each write is its own committed transaction and replaces the key whatever kind it held;
    // inside a batch (BeginBatch) it is committed with the batch. A write the disk refuses (full,
    // read-only, damaged) is logged as an error naming the file and the key, and SaveProblem()
    // says so until a later write succeeds; the caller goes on as if it had been written.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Every stored value, sorted by key (byte order, as the keys are case-sensitive).
    std::vector<Entry> All();

    // Writes between BeginBatch and EndBatch are committed together: after a crash or a kill the
    // profile holds all of them or none. Batches nest; the outermost end commits. A batch in which
    // a write failed is rolled back whole. Reads inside see the batch's writes.
    void BeginBatch();
    void EndBatch();

    // Why progress is not being saved right now ("" while it is): the profile opened read-only,
    // or the last write failed. Shown to the player.
    const std::string& SaveProblem() const { return saveProblem; }
    bool ReadOnly() const { return readOnly; }

    // Folds the write-ahead log back into the profile file. The app calls it at scene loads;
    // nothing checkpoints during play, so a write never waits for one.
    void Checkpoint();

    const std::string& path() const { return filePath; }

  private:
    struct Row;

    PrefStore(std::string path, sqlite3* db, ProfileLock lock, bool memory);
    // Opens the connection on a prepared file: read-write, or read-only when the game may not write.
    static sqlite3* Connect(const std::string& path, bool& readOnly, std::string& readOnlyWhy,
                            std::string& error);
    bool Prepare(std::string& error);
    bool Find(std::string_view key, Row& row);
    bool Accept(std::string_view key, const Row& row, PrefKind wanted);
    // Binds key and kind to the upsert; the caller binds the value, then Commit runs it.
    sqlite3_stmt* BeginWrite(std::string_view key, PrefKind kind);
    void Commit(std::string_view key);
    void WriteFailed(std::string problem);

    std::string filePath;
    sqlite3* db = nullptr;
    ProfileLock lock; // held for the store's life; none for ":memory:"
    bool memory = false;
    bool readOnly = false;
    std::string saveProblem;
    int batchDepth = 0;
    bool batchFailed = false;
    sqlite3_stmt* selectStmt = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    sqlite3_stmt* allStmt = nullptr;
    // Keys already warned about, so a damaged value read every frame is reported once.
    std::unordered_set<std::string> warnedKeys;
};

} // namespace mordane

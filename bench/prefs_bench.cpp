// Profile write latency: 10,000 single-key SetInt calls on a file profile, next to the naive way
// of saving a 60-key profile (rewrite the whole file per write: temp file, fsync, rename).
// Usage: prefs_bench [FOLDER]   (default: a fresh folder under the temp dir, removed afterwards)
#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kWrites = 10000;
constexpr int kProfileKeys = 60;
constexpr int kWarmupWrites = 50;
constexpr int kWritesPerScene = 500;

using Clock = std::chrono::steady_clock;

// All four values are in microseconds.
struct Summary
{
    double p50Us = 0;
    double p99Us = 0;
    double maxUs = 0;
    double meanUs = 0;
};

// Takes its own copy because it sorts. There must be at least one sample: back() and the division
// for the mean have no answer for an empty list.
Summary Summarise(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double fraction)
    {
        // With 10,000 samples, 0.50 gives index 5000 of the sorted list. The clamp below matters
        // for a fraction of 1.0, whose index would be one past the end.
        const std::size_t index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size()));
        return samples[std::min(index, samples.size() - 1)];
    };
    Summary s;
    s.p50Us = at(0.50);
    s.p99Us = at(0.99);
    s.maxUs = samples.back();
    double total = 0;
    for (double v : samples)
    {
        total += v;
    }
    s.meanUs = total / static_cast<double>(samples.size());
    return s;
}

// Runs the warm-up calls untimed, then times each of kWrites calls separately. The index restarts
// at 0 after the warm-up, so the last value written is kWrites - 1, which main checks for.
template <typename Write> std::vector<double> Time(Write write)
{
    for (int i = 0; i < kWarmupWrites; ++i)
    {
        write(i);
    }
    std::vector<double> samples;
    // Reserving up front avoids reallocation between the measured writes.
    samples.reserve(kWrites);
    for (int i = 0; i < kWrites; ++i)
    {
        const auto start = Clock::now();
        write(i);
        // The clock is read before push_back runs, so storing the sample is not counted.
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return samples;
}

// Names the keys of both the store and the reference file, so the two profiles hold the same 60
// keys.
std::string KeyName(int i)
{
    return "PlayerLock" + std::to_string(i);
}

// The reference: the whole profile as text, rewritten and renamed into place on every change.
class WholeFileProfile
{
  public:
    // Inside the initialiser the moved-from path is the parameter, which hides the member of the
    // same name.
    explicit WholeFileProfile(std::string path) : path(std::move(path)), values(kProfileKeys, 0) {}

    // True only when the write, the fsync and the rename all succeed. The index must lie in 0 to
    // kProfileKeys - 1, as it is not checked.
    bool Set(int index, int value)
    {
        values[static_cast<std::size_t>(index)] = value;
        std::string text;
        for (int i = 0; i < kProfileKeys; ++i)
        {
            text += KeyName(i) + "=" + std::to_string(values[static_cast<std::size_t>(i)]) + "\n";
        }
        // The temp file sits beside the target, because rename replaces a file in one step only
        // within a single file system.
        const std::string temp = path + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
        {
            return false;
        }
        // A short write counts as failure and skips the fsync. Syncing comes before the rename, so
        // the final name never points at data that has not been flushed.
        const bool ok =
            ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
        ::close(fd);
        // After a failed write the rename is skipped and the previous profile stays in place.
        return ok && ::rename(temp.c_str(), path.c_str()) == 0;
    }

  private:
    std::string path;
    std::vector<int> values;
};

void Print(const char* name, const Summary& s)
{
    std::printf("%-36s %10.1f %10.1f %10.1f %10.1f\n", name, s.p50Us, s.p99Us, s.maxUs, s.meanUs);
}
} // namespace

// Times three series of writes: the store with a growing log, the store with regular checkpoints,
// and the whole-file reference. The exit code reflects only whether values read back correctly and
// the rewrites succeeded; missing the latency target still returns 0.
int main(int argc, char** argv)
{
    mordane::Log::SetEcho(false);
    std::string dir;
    bool removeDir = false;
    if (argc > 1)
    {
        dir = argv[1];
    }
    else
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mordane-prefs-bench-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and pattern
        // holds the real folder name afterwards.
        if (mkdtemp(pattern.data()) == nullptr)
        {
            std::fprintf(stderr, "cannot make a temp folder\n");
            return 1;
        }
        dir = pattern;
        // Only a folder created here is deleted at the end; one named on the command line is kept.
        removeDir = true;
    }

    auto opened = mordane::PrefStore::Open(dir + "/profile.db");
    if (!opened)
    {
        std::fprintf(stderr, "%s\n", opened.error.c_str());
        return 1;
    }
    mordane::PrefStore& store = *opened.store;
    // Fills the store to the size of the reference profile before anything is timed.
    for (int i = 0; i < kProfileKeys; ++i)
    {
        store.SetInt(KeyName(i), 0);
    }
    store.Checkpoint();
    // A long stretch of play with no scene load: the log grows with every write.
    const Summary growing = Summarise(Time([&](int i) { store.SetInt("TotalCash", i); }));
    // Has to be read before the next Checkpoint(), so that it shows the log at its longest.
    const auto walBytes = std::filesystem::file_size(dir + "/profile.db-wal");
    bool correct = store.GetInt("TotalCash") == kWrites - 1;

    const auto checkpointStart = Clock::now();
    store.Checkpoint();
    const double checkpointUs =
        std::chrono::duration<double, std::micro>(Clock::now() - checkpointStart).count();

    // The same writes with a scene load (checkpoint, untimed) every kWritesPerScene writes.
    std::vector<double> scenes;
    scenes.reserve(kWrites);
    // Checkpoints fall at i = 0, 500 and so on up to 9500, 20 in all, each before the clock
    // starts.
    for (int i = 0; i < kWrites; ++i)
    {
        if (i % kWritesPerScene == 0)
        {
            store.Checkpoint();
        }
        const auto start = Clock::now();
        store.SetInt("TotalCash", i);
        scenes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const Summary withScenes = Summarise(scenes);
    correct = correct && store.GetInt("TotalCash") == kWrites - 1;

    WholeFileProfile whole(dir + "/profile.txt");
    bool wholeOk = true;
    // Set stands to the left of && so that it still runs after an earlier failure; swapped, one
    // failure would turn the remaining writes into no-ops and make the reference look fast.
    const Summary reference =
        Summarise(Time([&](int i) { wholeOk = whole.Set(i % kProfileKeys, i) && wholeOk; }));

    std::printf("profile writes in %s, %d each (after %d warm-up writes), microseconds\n", dir.c_str(),
                kWrites, kWarmupWrites);
    std::printf("%-36s %10s %10s %10s %10s\n", "", "p50", "p99", "max", "mean");
    Print("SetInt, no checkpoint (log grows)", growing);
    Print("SetInt, checkpoint every 500", withScenes);
    Print("rewrite 60-key file (fsync+rename)", reference);
    std::printf("log after %d writes without checkpoint: %.1f MB; that Checkpoint(): %.1f ms\n",
                kWrites + kWarmupWrites, static_cast<double>(walBytes) / 1e6, checkpointUs / 1000.0);
    // Picking the series with the higher p99 means that a "yes" below holds for both.
    const Summary& worst = growing.p99Us > withScenes.p99Us ? growing : withScenes;
    std::printf("p99 under 1 ms: %s; faster than the rewrite at p50/p99: %s/%s\n",
                worst.p99Us < 1000 ? "yes" : "no",
                growing.p50Us < reference.p50Us && withScenes.p50Us < reference.p50Us ? "yes" : "no",
                worst.p99Us < reference.p99Us ? "yes" : "no");

    // The store is closed before its folder is removed; the store reference above must not be used
    // after this.
    opened.store.reset();
    if (removeDir)
    {
        // The error_code overload keeps a failed removal from throwing and changing the exit code.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    return correct && wholeOk ? 0 : 1;
}

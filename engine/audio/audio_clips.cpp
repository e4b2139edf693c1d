#include "engine/audio/audio_clips.h"

#include "engine/audio/synth.h"
#include "engine/log/log.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace mordane
{
namespace
{
// A clip this long (the music) is kept only while something holds it: made again from its recipe
// on the next use, it is the same bytes, and the firefight need not carry the menu's music.
constexpr float kKeptWhileHeldSeconds = 4.0f;

// The clips made at start-up, on a thread of their own while the window opens. Get takes a clip
// from here, waiting for one still being made rather than making it twice.
struct Preloader
{
    std::mutex mutex;
    std::condition_variable madeOne;
    std::map<std::string, ClipPtr, std::less<>> made;
    std::set<std::string, std::less<>> pending;
    std::thread worker;
    std::atomic<bool> stop{false};
    int count = 0;
    double milliseconds = 0.0;

    void Join()
    {
        if (worker.joinable())
        {
            worker.join();
        }
    }
    ~Preloader() { Join(); }
};

struct Library
{
    std::map<std::string, ClipPtr, std::less<>> clips;
    std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> held;
    std::set<std::string, std::less<>> reportedUnknown;
    // Last, so the worker is joined before the maps it fills go.
    Preloader preload;
};

Library& Lib()
{
    static Library library;
    return library;
}

std::string VariantName(std::string_view base, int index)
{
    std::string name(base);
    if (index > 0)
    {
        // Index 0 is the bare name and index 1 is "_2", so no name ends in "_1".
        name += "_" + std::to_string(index + 1);
    }
    return name;
}

bool Exists(std::string_view name)
{
    return Lib().clips.contains(name) || Synth::Knows(name);
}

// The preloaded clip of that name, waited for if it is still being made; nullptr when the
// preload never had it or has already handed it over.
ClipPtr TakePreloaded(std::string_view name)
{
    Preloader& p = Lib().preload;
    std::unique_lock lock(p.mutex);
    p.madeOne.wait(lock, [&] { return !p.pending.contains(name); });
    const auto it = p.made.find(name);
    if (it == p.made.end())
    {
        return nullptr;
    }
    ClipPtr clip = std::move(it->second);
    p.made.erase(it);
    return clip;
}

void Keep(std::string_view name, const ClipPtr& clip)
{
    Library& lib = Lib();
    if (clip->length() >= kKeptWhileHeldSeconds)
    {
        lib.held[std::string(name)] = clip;
    }
    else
    {
        lib.clips.emplace(std::string(name), clip);
    }
}
} // namespace

ClipPtr AudioClips::Get(std::string_view name)
{
    Library& lib = Lib();
    if (auto it = lib.clips.find(name); it != lib.clips.end())
    {
        return it->second;
    }
    if (auto it = lib.held.find(name); it != lib.held.end())
    {
        if (ClipPtr clip = it->second.lock())
        {
            return clip;
        }
    }
    ClipPtr made = TakePreloaded(name);
    if (!made)
    {
        made = Synth::Make(name);
    }
    if (made)
    {
        Keep(name, made);
        return made;
    }
    if (lib.reportedUnknown.emplace(name).second)
    {
        Log::Error("no sound clip named \"" + std::string(name) + "\"");
    }
    return nullptr;
}

int AudioClips::VariantCount(std::string_view base)
{
    int count = 0;
    // Counting stops at the first gap: with "footstep" and "footstep_3" alone the count is 1.
    while (Exists(VariantName(base, count)))
    {
        ++count;
    }
    return count;
}

ClipPtr AudioClips::Variant(std::string_view base, int index)
{
    int count = VariantCount(base);
    if (count == 0)
    {
        return Get(base); // reports the unknown name
    }
    // The second modulo handles negative indexes: for -1 of 4, the remainder -1 plus 4 gives 3,
    // the last variant.
    int i = ((index % count) + count) % count;
    return Get(VariantName(base, i));
}

void AudioClips::Register(const std::string& name, ClipPtr clip)
{
    Lib().held.erase(name);
    Lib().clips[name] = std::move(clip);
}

void AudioClips::Preload()
{
    Library& lib = Lib();
    Preloader& p = lib.preload;
    FinishPreload();
    std::vector<std::string> names;
    for (const std::string& name : Synth::Names())
    {
        if (!lib.clips.contains(name) && !lib.held.contains(name))
        {
            names.push_back(name);
        }
    }
    {
        std::lock_guard lock(p.mutex);
        p.pending.insert(names.begin(), names.end());
        p.count = static_cast<int>(names.size());
    }
    p.stop = false;
    p.worker = std::thread(
        [&p, names = std::move(names)]
        {
            const auto begin = std::chrono::steady_clock::now();
            for (const std::string& name : names)
            {
                if (p.stop)
                {
                    // What is left is made on first use, as without a preload.
                    std::lock_guard lock(p.mutex);
                    p.pending.clear();
                    p.madeOne.notify_all();
                    break;
                }
                ClipPtr clip = Synth::Make(name);
                std::lock_guard lock(p.mutex);
                p.made.emplace(name, std::move(clip));
                p.pending.erase(name);
                p.madeOne.notify_all();
            }
            p.milliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        });
}

double AudioClips::FinishPreload()
{
    Preloader& p = Lib().preload;
    if (!p.worker.joinable())
    {
        return 0.0;
    }
    p.worker.join();
    char line[96];
    std::snprintf(line, sizeof line, "sound clips made: %d in %.1f ms", p.count, p.milliseconds);
    Log::Info(line);
    return p.milliseconds;
}

void AudioClips::StopPreload()
{
    Preloader& p = Lib().preload;
    p.stop = true;
    p.Join();
}

void AudioClips::Clear()
{
    Library& lib = Lib();
    StopPreload();
    lib.preload.made.clear();
    lib.preload.pending.clear();
    lib.clips.clear();
    lib.held.clear();
    lib.reportedUnknown.clear();
}

} // namespace mordane

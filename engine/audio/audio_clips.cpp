/*
 * Serves clips by name from one process-wide map, filled by registration or by the synthesiser.
 * Get looks in the map first, which is why a registered clip wins, and stores what it has to make.
 * Variant picks a name from a numbered family and goes through Get as well.
 */
#include "engine/audio/audio_clips.h"

#include "engine/audio/synth.h"
#include "engine/log/log.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <set>

namespace mordane
{
namespace
{
struct Library
{
    std::map<std::string, ClipPtr, std::less<>> clips;
    std::set<std::string, std::less<>> reportedUnknown;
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
} // namespace

ClipPtr AudioClips::Get(std::string_view name)
{
    Library& lib = Lib();
    if (auto it = lib.clips.find(name); it != lib.clips.end())
    {
        return it->second;
    }
    if (ClipPtr made = Synth::Make(name))
    {
        lib.clips.emplace(std::string(name), made);
        return made;
    }
    // emplace reports an insertion only the first time, so a name asked for every frame logs one
    // error.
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
    Lib().clips[name] = std::move(clip);
}

double AudioClips::Preload()
{
    auto begin = std::chrono::steady_clock::now();
    int made = 0;
    for (const std::string& name : Synth::Names())
    {
        // Skips names already in the map, so a registered clip is not replaced.
        if (!Lib().clips.contains(name))
        {
            Lib().clips.emplace(name, Synth::Make(name));
            ++made;
        }
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    char line[96];
    std::snprintf(line, sizeof line, "sound clips made: %d in %.1f ms", made, ms);
    Log::Info(line);
    return ms;
}

void AudioClips::Clear()
{
    Lib().clips.clear();
    // Cleared too, so an unknown name is reported afresh.
    Lib().reportedUnknown.clear();
}

} // namespace mordane

/*
 * Turns the JSON sound list into SoundRecords, from a file or from text in memory. Both entry
 * points hand ReadContent a lambda that opens the document and passes it to ReadSounds, so one set
 * of checks serves both.
 */
#include "content/sound_list.h"

#include "content/json_reader.h"
#include "engine/audio/synth.h"

namespace mordane
{
namespace
{
std::vector<SoundRecord> ReadSounds(const JsonDocument& doc)
{
    const JsonObject root = doc.Root().Object({"sounds"});
    std::vector<SoundRecord> out;
    for (const JsonField& entry : root.Required("sounds").Elements())
    {
        const JsonObject o = entry.Object({"name", "clip", "volume", "loop"});
        SoundRecord r;
        r.name = o.Required("name").String();
        // Kept as a field, not just its text, so that an unknown clip name is reported against its
        // own place in the document.
        const JsonField clip = o.Required("clip");
        r.clip = clip.String();
        if (!Synth::Knows(r.clip))
        {
            clip.FailExpected("the name of a synthesised clip");
        }
        r.volume = o.Required("volume").Number(0.0f, 1.0f);
        if (auto loop = o.Optional("loop"))
        {
            r.loop = loop->Boolean();
        }
        out.push_back(std::move(r));
    }
    return out;
}
} // namespace

LoadResult<std::vector<SoundRecord>> LoadSoundList(const std::filesystem::path& path)
{
    return ReadContent<std::vector<SoundRecord>>([&] { return ReadSounds(JsonDocument::FromFile(path)); });
}

LoadResult<std::vector<SoundRecord>> ParseSoundList(std::string_view text, std::string fileName)
{
    // The lambda moves fileName away, so it is good for one run only.
    return ReadContent<std::vector<SoundRecord>>(
        [&] { return ReadSounds(JsonDocument::FromText(text, std::move(fileName))); });
}

} // namespace mordane

/*
 * Reads the sound list from JSON into records, checking each field as it goes. The first bad field
 * ends the whole load: the ContentError is caught at the bottom and becomes a failed result with
 * its message, so a caller gets the full list or none of it.
 */
#include "content/sound_list.h"

#include "content/json_reader.h"
#include "engine/audio/synth.h"

namespace mordane
{

LoadResult<std::vector<SoundRecord>> LoadSoundList(const std::filesystem::path& path)
{
    try
    {
        const JsonDocument doc = JsonDocument::FromFile(path);
        const JsonObject root = doc.Root().Object({"sounds"});
        std::vector<SoundRecord> out;
        for (const JsonField& entry : root.Required("sounds").Elements())
        {
            const JsonObject o = entry.Object({"name", "clip", "volume", "loop"});
            SoundRecord r;
            r.name = o.Required("name").String();
            // The field itself is kept, not just its text, so that an unknown clip name is
            // reported against this field.
            const JsonField clip = o.Required("clip");
            r.clip = clip.String();
            if (!Synth::Knows(r.clip))
            {
                clip.FailExpected("the name of a synthesised clip");
            }
            r.volume = o.Required("volume").Number(0.0f, 1.0f);
            // An entry without "loop" keeps the record's default, which is false.
            if (auto loop = o.Optional("loop"))
            {
                r.loop = loop->Boolean();
            }
            out.push_back(std::move(r));
        }
        return LoadResult<std::vector<SoundRecord>>::Ok(std::move(out));
    }
    catch (const ContentError& e)
    {
        return LoadResult<std::vector<SoundRecord>>::Fail(e.what());
    }
}

} // namespace mordane

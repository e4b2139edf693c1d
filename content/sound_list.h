#pragma once
// The authored sound list of the sound service (content/sounds.json): name, synthesised clip,
// starting volume and loop flag of every named sound the screens play.
#include "content/load_result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mordane
{

struct SoundRecord
{
    std::string name;
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
};

inline constexpr const char* kSoundListFile = "sounds.json";

LoadResult<std::vector<SoundRecord>> LoadSoundList(const std::filesystem::path& path);
// The same from text in memory; `fileName` names it in messages.
LoadResult<std::vector<SoundRecord>> ParseSoundList(std::string_view text, std::string fileName);

} // namespace mordane

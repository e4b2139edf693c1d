#pragma once
// The engine's own small synthesiser: it makes every clip the game plays at start-up, so no
// sound files ship with the game. Each clip comes from a recipe seeded from its name, so the
// same name gives the same bytes on every run.
#include "engine/audio/audio_clip.h"

#include <string>
#include <string_view>
#include <vector>

namespace mordane
{

class Synth
{
  public:
    // A freshly made clip, or nullptr for a name the synthesiser has no recipe for. Mono except
    // the music, which is stereo.
    static ClipPtr Make(std::string_view name);
    // Every name Make knows, in a fixed order.
    static const std::vector<std::string>& Names();
    static bool Knows(std::string_view name);
};

} // namespace mordane

#pragma once
// The clip library: clips by name. A name the game registered wins; otherwise the synthesiser
// makes the clip on first use and it is kept for the rest of the run.
#include "engine/audio/audio_clip.h"

#include <string>
#include <string_view>

namespace mordane
{

class AudioClips
{
  public:
    // nullptr, with one error line per unknown name, when neither a registration nor the
    // synthesiser knows the name.
    static ClipPtr Get(std::string_view name);
    // Variant `index` (from 0, wrapping) of a family such as "footstep": "footstep",
    // "footstep_2", ... as far as the names exist.
    static ClipPtr Variant(std::string_view base, int index);
    static int VariantCount(std::string_view base);
    // Replaces any clip of that name; voices already playing the old clip finish with it.
    static void Register(const std::string& name, ClipPtr clip);
    // Makes every synthesiser clip now, at start-up, so no frame stalls on a first use.
    // Returns the milliseconds it took.
    static double Preload();
    // Forgets every clip and registration (tests).
    static void Clear();
};

} // namespace mordane

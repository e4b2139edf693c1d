#pragma once
// The clip library: clips by name. A name the game registered wins; otherwise the synthesiser
// makes the clip on first use and it is kept for the rest of the run, except the long ones (the
// music), kept only while something holds them and made again on the next use.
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
    // Starts making every synthesiser clip on a thread of its own, at start-up, so no frame
    // stalls on a first use; Get waits for a clip still being made.
    static void Preload();
    // Waits for the clips Preload is making and logs what it took; returns its milliseconds
    // (0 when nothing was being made).
    static double FinishPreload();
    // Stops the preload after the clip it is making (the rest are made on first use) and waits
    // for it: before the program ends, as the recipes it reads go with the program's statics.
    static void StopPreload();
    // Forgets every clip and registration (tests).
    static void Clear();
};

} // namespace mordane

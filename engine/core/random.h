#pragma once
// The game's random numbers: one seeded generator, so a headless run with the same seed and the
// same script plays the same way.
#include <cstdint>

namespace mordane
{

class Random
{
  public:
    static void InitState(std::uint64_t seed);
    // Integer in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1].
    static float value();
    static std::uint32_t NextU32();
};

} // namespace mordane

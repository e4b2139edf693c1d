/*
 * Keeps one global PCG32 state that each draw advances by a step, so results depend on the seed
 * and the order of calls.
 */
#include "engine/core/random.h"

namespace mordane
{
namespace
{
// PCG32: small, fast and the same on every platform (std distributions are not).
std::uint64_t gState = 0x853c49e6748fea9bULL;
constexpr std::uint64_t kIncrement = 0xda3e39cb94b95bdbULL;
} // namespace

void Random::InitState(std::uint64_t seed)
{
    gState = 0;
    NextU32();
    gState += seed;
    NextU32();
}

std::uint32_t Random::NextU32()
{
    const std::uint64_t old = gState;
    gState = old * 6364136223846793005ULL + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the shift at 0 when rot is 0; shifting by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales the draw by the span in 64 bits: a draw of 2^31 with span 6 gives 3.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>((NextU32() * span) >> 32));
}

// The divisor rounds to 2^32 as a float, and so do the highest draws, so 1 can come up.
float Random::value() { return static_cast<float>(NextU32()) / 4294967295.0f; }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

} // namespace mordane

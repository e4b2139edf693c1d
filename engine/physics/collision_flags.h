/*
 * Each side has its own bit, so sides can be joined and masked: Sides | Below is 5.
 */
#pragma once
// Which sides of a character capsule touched something during its last move.
#include <cstdint>

namespace mordane
{

enum class CollisionFlags : std::uint8_t
{
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b)
{
    return a = a | b;
}
// True when at least one bit of `flag` is set, so a joined mask matches on either side; asking for
// None gives false.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag)
{
    return (flags & flag) != CollisionFlags::None;
}

} // namespace mordane

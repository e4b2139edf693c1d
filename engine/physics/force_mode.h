#pragma once
// How a force handed to a rigid body is applied.
namespace mordane
{

enum class ForceMode
{
    Force,          // newtons, over the next fixed step (mass matters)
    Acceleration,   // metres per second squared, over the next fixed step (mass ignored)
    Impulse,        // newton seconds, at once (mass matters)
    VelocityChange, // metres per second, at once (mass ignored)
};

} // namespace mordane

#pragma once
// Vectors, rotations and the small numeric helpers the game uses. The world is +Y up, +Z forward,
// +X right; a positive yaw turns forward towards +X and a positive pitch looks down.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

namespace mordane
{

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace vec3
{
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
} // namespace vec3

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline Quaternion IdentityRotation() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation from Euler angles in degrees, applied roll (z) first, then pitch (x), then yaw (y).
inline Quaternion Euler(float x, float y, float z)
{
    const Quaternion qy = glm::angleAxis(y * kDeg2Rad, vec3::up);
    const Quaternion qx = glm::angleAxis(x * kDeg2Rad, vec3::right);
    const Quaternion qz = glm::angleAxis(z * kDeg2Rad, vec3::forward);
    return qy * qx * qz;
}
inline Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// Euler angles in degrees (each in [0, 360)) that give back the rotation through Euler().
Vector3 EulerAngles(const Quaternion& q);

// Rotation that turns +Z to `forward` with +Y as near to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Color Lerp(const Color& a, const Color& b, float t)
{
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float MoveTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
// Angle in degrees between two directions, 0 to 180.
float Angle(const Vector3& from, const Vector3& to);
// Angle in degrees from `from` to `to` around `axis`, -180 to 180.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// Shortest difference between two angles in degrees, -180 to 180.
float DeltaAngle(float current, float target);
inline Vector3 Normalized(const Vector3& v)
{
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : vec3::zero;
}
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float AngleBetween(const Quaternion& a, const Quaternion& b);
// A critically damped spring from `current` towards `target` over about `smoothTime` seconds;
// `speed` is the caller's, kept between calls.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt);

// Classic Perlin noise in [0, 1] (about), smooth in both coordinates.
float PerlinNoise(float x, float y);

} // namespace mordane

/*
 * Works out rotations, angles, eased movement and smooth noise. Angles pass in and out in degrees,
 * with radians used only inside the trigonometric steps. The functions keep no state between
 * calls; SmoothDamp leaves its speed with the caller, who must pass the same variable each time.
 * Several branches exist for degenerate input, such as zero-length vectors or a straight-up view,
 * where the general formula would divide by zero or lose a direction.
 */
#include "engine/core/math.h"

#include <array>

namespace mordane
{

Vector3 EulerAngles(const Quaternion& q)
{
    // Inverse of Euler(): R = Ry * Rx * Rz. Read pitch from the rotated forward's height.
    const Matrix4 m = glm::mat4_cast(q);
    // Column-major: m[col][row]. Element (row 1, col 2) = -sin(pitch) for this order.
    const float sinPitch = -m[2][1];
    float x;
    float y;
    float z;
    // Beyond about 89.74 degrees of pitch its cosine is nearly zero, so yaw and roll can't be told
    // apart. Pitch 90, yaw 30, roll 10 comes back as (90, 20, 0), the same rotation.
    if (std::fabs(sinPitch) > 0.99999f)
    {
        // Gimbal lock: fold roll into yaw.
        x = sinPitch > 0 ? 90.0f : -90.0f;
        y = std::atan2(-m[0][2], m[0][0]) * kRad2Deg;
        z = 0.0f;
    }
    else
    {
        x = std::asin(Clamp(sinPitch, -1.0f, 1.0f)) * kRad2Deg;
        y = std::atan2(m[2][0], m[2][2]) * kRad2Deg;
        z = std::atan2(m[0][1], m[1][1]) * kRad2Deg;
    }
    // fmod keeps the sign, so -90 becomes 270 here. A tiny negative plus 360 can round to 360
    // itself, which the last test turns into 0.
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0.0f)
        {
            a += 360.0f;
        }
        return a >= 360.0f ? 0.0f : a;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn)
{
    Vector3 f = Normalized(forwardIn);
    if (glm::length2(f) < 1e-12f)
    {
        return IdentityRotation();
    }
    Vector3 r = glm::cross(upIn, f);
    if (glm::length2(r) < 1e-12f)
    {
        // Looking straight up or down: pick any right that is perpendicular.
        r = glm::cross(vec3::forward, f);
        // Still zero means forward lies along the Z axis, so +X is perpendicular to it.
        if (glm::length2(r) < 1e-12f)
        {
            r = vec3::right;
        }
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f); // columns: where +X, +Y, +Z go
    return glm::normalize(glm::quat_cast(basis));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance)
{
    const Vector3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDistance || len < 1e-9f)
    {
        return target;
    }
    return current + d / len * maxDistance;
}

float Angle(const Vector3& from, const Vector3& to)
{
    const float denom = std::sqrt(glm::length2(from) * glm::length2(to));
    if (denom < 1e-15f)
    {
        return 0.0f;
    }
    // Rounding can push the cosine just past 1, where acos gives NaN.
    const float c = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    const float a = Angle(from, to);
    // From +Z to +X around +Y gives +90; parallel or opposite directions count as positive.
    const float s = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return a * s;
}

float DeltaAngle(float current, float target)
{
    // The remainder lies within one turn of zero, so a single correction is enough: 350 to 10
    // gives -340, then 20.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f)
    {
        d -= 360.0f;
    }
    if (d < -180.0f)
    {
        d += 360.0f;
    }
    return d;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float AngleBetween(const Quaternion& a, const Quaternion& b)
{
    // q and -q are the same rotation, hence the absolute value; for unit quaternions the dot
    // product is the cosine of half the angle.
    const float d = std::fabs(glm::dot(a, b));
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees)
{
    const float angle = AngleBetween(from, to);
    if (angle < 1e-4f)
    {
        return to;
    }
    // With 90 degrees to go and a limit of 30, the fraction is one third.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

namespace
{
// Ken Perlin's reference permutation, repeated.
constexpr std::array<int, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,
    142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252,
    219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,
    175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230,
    220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209,
    76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186,
    3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,
    227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,
    221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178,
    185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,
    145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,
    45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,
    215, 61,  156, 180};

// The mask repeats the pattern every 256 cells and also maps negatives into range: -1 becomes 255.
int Perm(int i) { return kPermutation[static_cast<std::size_t>(i & 255)]; }
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Grad(int hash, float x, float y)
{
    switch (hash & 7)
    {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}
} // namespace

float PerlinNoise(float x, float y)
{
    // floor, not a plain cast, keeps the offsets from going negative below zero: -0.25 lies in
    // cell -1 at offset 0.75.
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const float xf = x - static_cast<float>(xi);
    const float yf = y - static_cast<float>(yi);
    const float u = Fade(xf);
    const float v = Fade(yf);
    const int aa = Perm(Perm(xi) + yi);
    const int ab = Perm(Perm(xi) + yi + 1);
    const int ba = Perm(Perm(xi + 1) + yi);
    const int bb = Perm(Perm(xi + 1) + yi + 1);
    const float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
    const float x2 = LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
    // Gradient noise is in about [-1, 1]; the game expects [0, 1].
    return (LerpUnclamped(x1, x2, v) + 1.0f) * 0.5f;
}

// Cut at the target: the spring never carries past it.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for non-negative dt, so a long frame doesn't
    // blow the spring up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (out > target))
    {
        // Dropping the speed as well stops the next call from carrying the value past the target.
        out = target;
        speed = 0.0f;
    }
    return out;
}

} // namespace mordane

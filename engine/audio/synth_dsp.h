#pragma once
// The synthesiser's building blocks: fixed-seed noise, oscillators read from one sine table,
// recursive envelopes and filters. Everything runs per sample in float with no calls to exp or
// tan inside the loops, which is what keeps the whole clip set fast to make at start-up.
// Internal to engine/audio.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace mordane::synth
{

inline constexpr float kRate = 44100.0f;
inline constexpr float kPi = std::numbers::pi_v<float>;

inline std::size_t Frames(float seconds)
{
    return static_cast<std::size_t>(seconds * kRate + 0.5f);
}
inline float MidiHz(float note)
{
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}
// Per-sample factor that shrinks a value to 1/e in tau seconds.
inline float DecayFactor(float tauSeconds)
{
    return std::exp(-1.0f / (tauSeconds * kRate));
}

// xorshift32: the same stream for the same seed on every run and machine.
class Noise
{
  public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
    std::uint32_t NextBits()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    float White()
    {
        return static_cast<float>(static_cast<std::int32_t>(NextBits())) * (1.0f / 2147483648.0f);
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

  private:
    std::uint32_t state_;
};

// FNV-1a of a name: each clip seeds its noise from its own name.
inline std::uint32_t SeedOf(const char* name)
{
    std::uint32_t h = 2166136261u;
    for (const char* c = name; *c != '\0'; ++c)
    {
        h = (h ^ static_cast<std::uint8_t>(*c)) * 16777619u;
    }
    return h;
}

// sin(2 pi phase) for phase in cycles, from a 4096-entry table with linear interpolation.
inline float Sine(float phase)
{
    static constexpr std::size_t kSize = 4096;
    static const std::array<float, kSize + 1> table = []
    {
        std::array<float, kSize + 1> t{};
        for (std::size_t i = 0; i <= kSize; ++i)
        {
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kSize));
        }
        return t;
    }();
    if (phase < 0.0f || phase >= 1.0f)
    {
        phase -= std::floor(phase);
    }
    float p = phase * static_cast<float>(kSize);
    auto i = static_cast<std::size_t>(p);
    if (i >= kSize)
    {
        i = kSize - 1;
    }
    float f = p - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

// Phase in cycles, [0, 1); frequencies stay below the sample rate.
struct Phasor
{
    float phase = 0.0f;
    float Step(float hz)
    {
        float p = phase;
        phase += hz * (1.0f / kRate);
        if (phase >= 1.0f)
        {
            phase -= 1.0f;
        }
        return p;
    }
};

// Band-limited step correction for saw and square edges (t: phase, dt: increment).
inline float PolyBlep(float t, float dt)
{
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct SawOsc
{
    Phasor ph;
    float Next(float hz)
    {
        float dt = hz * (1.0f / kRate);
        float t = ph.Step(hz);
        return 2.0f * t - 1.0f - PolyBlep(t, dt);
    }
};

struct SquareOsc
{
    Phasor ph;
    float Next(float hz)
    {
        float dt = hz * (1.0f / kRate);
        float t = ph.Step(hz);
        float v = t < 0.5f ? 1.0f : -1.0f;
        float t2 = t < 0.5f ? t + 0.5f : t - 0.5f;
        return v + PolyBlep(t, dt) - PolyBlep(t2, dt);
    }
};

struct SineOsc
{
    Phasor ph;
    float Next(float hz) { return Sine(ph.Step(hz)); }
};

// Exponential decay from 1, with a short linear attack so no clip starts with a click.
struct Decay
{
    float value = 1.0f;
    float factor = 1.0f;
    std::size_t attack = 0;
    std::size_t n = 0;
    Decay(float tauSeconds, float attackSeconds = 0.001f)
        : factor(DecayFactor(tauSeconds)), attack(Frames(attackSeconds))
    {
    }
    float Next()
    {
        float a = n < attack ? static_cast<float>(n) / static_cast<float>(attack) : 1.0f;
        ++n;
        float v = value * a;
        value *= factor;
        return v;
    }
};

// Linear attack, hold at 1, linear release; lengths in seconds, evaluated by frame index.
struct Ahr
{
    float attack, hold, release;
    float At(std::size_t frame) const
    {
        float t = static_cast<float>(frame) / kRate;
        if (t < attack)
        {
            return t / attack;
        }
        t -= attack;
        if (t < hold)
        {
            return 1.0f;
        }
        t -= hold;
        return t < release ? 1.0f - t / release : 0.0f;
    }
    float Length() const { return attack + hold + release; }
};

struct OnePoleLowpass
{
    float a = 1.0f;
    float y = 0.0f;
    OnePoleLowpass() = default;
    explicit OnePoleLowpass(float hz) { SetCutoff(hz); }
    void SetCutoff(float hz) { a = 1.0f - std::exp(-2.0f * kPi * hz / kRate); }
    float Next(float x) { return y += a * (x - y); }
};

struct OnePoleHighpass
{
    OnePoleLowpass lp;
    OnePoleHighpass() = default;
    explicit OnePoleHighpass(float hz) : lp(hz) {}
    float Next(float x) { return x - lp.Next(x); }
};

// Trapezoidal state-variable filter: low, band and high outputs from one step. Changing the
// cutoff costs a tan, so sweeps retune it every few dozen samples, not every sample.
struct Svf
{
    float g = 0.0f, k = 1.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float ic1 = 0.0f, ic2 = 0.0f;
    float low = 0.0f, band = 0.0f, high = 0.0f;
    Svf() = default;
    Svf(float hz, float q) { Set(hz, q); }
    void Set(float hz, float q)
    {
        hz = std::clamp(hz, 10.0f, kRate * 0.45f);
        g = std::tan(kPi * hz / kRate);
        k = 1.0f / q;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void Step(float x)
    {
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
    float Low(float x)
    {
        Step(x);
        return low;
    }
    float Band(float x)
    {
        Step(x);
        return band;
    }
    float High(float x)
    {
        Step(x);
        return high;
    }
};

// A rendered sound before conversion: mono, or interleaved stereo.
struct Buffer
{
    int channels = 1;
    std::vector<float> data;

    static Buffer Mono(float seconds) { return Buffer{1, std::vector<float>(Frames(seconds), 0.0f)}; }
    static Buffer Stereo(float seconds) { return Buffer{2, std::vector<float>(Frames(seconds) * 2, 0.0f)}; }
    std::size_t frames() const { return data.size() / static_cast<std::size_t>(channels); }
};

// Adds src (mono) into a mono buffer at a start time, scaled by gain.
inline void MixInto(Buffer& dst, const std::vector<float>& src, float startSeconds, float gain)
{
    std::size_t at = Frames(startSeconds);
    for (std::size_t i = 0; i < src.size() && at + i < dst.data.size(); ++i)
    {
        dst.data[at + i] += src[i] * gain;
    }
}

} // namespace mordane::synth

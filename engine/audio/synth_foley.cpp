// Small physical sounds: a grenade hitting the floor, footsteps and the loops of a moving
// player, a bullet striking a wall.
#include "engine/audio/synth_recipes.h"

namespace mordane::synth
{

Buffer GrenadeBounce(Noise& noise)
{
    // Inharmonic partials of a metal can, and a short thud of the floor.
    struct Mode
    {
        float hz, gain, tau;
    };
    static constexpr Mode kModes[] = {
        {1870.0f, 0.5f, 0.09f}, {3120.0f, 0.35f, 0.06f}, {4410.0f, 0.25f, 0.045f}, {5980.0f, 0.15f, 0.03f}};
    Buffer b = Buffer::Mono(0.35f);
    for (const Mode& m : kModes)
    {
        SineOsc osc;
        Decay env(m.tau, 0.0005f);
        for (float& s : b.data)
        {
            s += osc.Next(m.hz) * env.Next() * m.gain;
        }
    }
    OnePoleLowpass thudLp(500.0f);
    Decay thud(0.012f, 0.0005f);
    for (float& s : b.data)
    {
        s += thudLp.Next(noise.White()) * thud.Next() * 3.0f;
    }
    return b;
}

namespace
{
// One footfall into b at `start`: a dull thump through a low-pass at `lowpassHz`, with a little
// grit on top.
void AddFootfall(Buffer& b, Noise& noise, float start, float lowpassHz, float gain)
{
    std::size_t at = Frames(start);
    Svf lp(lowpassHz, 0.9f);
    Svf grit(3200.0f, 1.5f);
    Decay env(0.022f, 0.003f);
    Decay gritEnv(0.008f, 0.001f);
    std::size_t n = Frames(0.15f);
    for (std::size_t i = 0; i < n && at + i < b.data.size(); ++i)
    {
        float w = noise.White();
        b.data[at + i] += (lp.Low(w) * env.Next() * 2.0f + grit.Band(w) * gritEnv.Next() * 0.3f) * gain;
    }
}

// A loop of two strides, left then right, each a heel and a toe `toeSeconds` later. Every hit has
// died away before the loop comes round, so it repeats without a seam.
Buffer StrideLoop(Noise& noise, float seconds, float lowpassHz, float toeSeconds, float toeGain)
{
    Buffer b = Buffer::Mono(seconds);
    for (float stride : {0.0f, seconds * 0.5f})
    {
        const float lean = noise.Range(0.85f, 1.0f);
        AddFootfall(b, noise, stride + 0.01f, lowpassHz, lean);
        AddFootfall(b, noise, stride + 0.01f + toeSeconds, lowpassHz * 1.1f, toeGain * lean);
    }
    return b;
}

// A ringing metal partial struck at `start`.
void AddRing(Buffer& b, float start, float hz, float gain, float tau)
{
    std::size_t at = Frames(start);
    SineOsc osc;
    Decay env(tau, 0.0005f);
    for (std::size_t i = at; i < b.data.size(); ++i)
    {
        b.data[i] += osc.Next(hz) * env.Next() * gain;
    }
}
} // namespace

Buffer Footstep(int variant, Noise& noise)
{
    // Heel then toe; the variants differ in the ground's colour and the gap between heel and toe.
    struct Step
    {
        float lowpassHz, toeSeconds, toeGain;
    };
    static constexpr Step kSteps[] = {
        {550.0f, 0.045f, 0.6f}, {700.0f, 0.055f, 0.5f}, {450.0f, 0.05f, 0.7f}, {620.0f, 0.04f, 0.55f}};
    const Step& st = kSteps[variant % 4];
    Buffer b = Buffer::Mono(0.2f);
    AddFootfall(b, noise, 0.0f, st.lowpassHz, 1.0f);
    AddFootfall(b, noise, st.toeSeconds, st.lowpassHz, st.toeGain);
    return b;
}

Buffer WalkLoop(Noise& noise)
{
    return StrideLoop(noise, 1.0f, 560.0f, 0.05f, 0.6f);
}

Buffer RunLoop(Noise& noise)
{
    // Shorter strides that land harder, the toe close behind the heel.
    Buffer b = StrideLoop(noise, 0.64f, 720.0f, 0.03f, 0.8f);
    OnePoleLowpass breath(900.0f);
    for (std::size_t i = 0; i < b.data.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(b.data.size());
        b.data[i] += breath.Next(noise.White()) * 0.05f * (0.6f + 0.4f * Sine(t * 2.0f));
    }
    return b;
}

Buffer CrouchLoop(Noise& noise)
{
    // Slow, muffled shuffles with a rustle of cloth.
    Buffer b = StrideLoop(noise, 1.5f, 380.0f, 0.09f, 0.4f);
    Svf cloth(2400.0f, 0.8f);
    for (float at : {0.05f, 0.8f})
    {
        Ahr swish{0.08f, 0.1f, 0.2f};
        std::size_t start = Frames(at);
        for (std::size_t i = 0; i < Frames(swish.Length()) && start + i < b.data.size(); ++i)
        {
            b.data[start + i] += cloth.Band(noise.White()) * swish.At(i) * 0.15f;
        }
    }
    return b;
}

Buffer ClimbLoop(Noise& noise)
{
    // A hand then a boot on the rungs, twice: hollow clanks of a steel tube.
    Buffer b = Buffer::Mono(1.1f);
    struct Rung
    {
        float at, hz, gain;
    };
    static constexpr Rung kRungs[] = {
        {0.01f, 1240.0f, 0.5f}, {0.2f, 860.0f, 0.8f}, {0.56f, 1180.0f, 0.45f}, {0.75f, 820.0f, 0.75f}};
    for (const Rung& r : kRungs)
    {
        AddRing(b, r.at, r.hz, r.gain, 0.045f);
        AddRing(b, r.at, r.hz * 2.76f, r.gain * 0.4f, 0.02f);
        AddFootfall(b, noise, r.at, 500.0f, r.gain * 0.6f);
    }
    return b;
}

Buffer Jump(Noise& noise)
{
    // The push-off: a scuff of the boots and a short breath out.
    Buffer b = Buffer::Mono(0.3f);
    AddFootfall(b, noise, 0.0f, 650.0f, 1.0f);
    Svf breath(1300.0f, 0.7f);
    Ahr puff{0.02f, 0.04f, 0.14f};
    for (std::size_t i = 0; i < Frames(puff.Length()) && i < b.data.size(); ++i)
    {
        b.data[i] += breath.Band(noise.White()) * puff.At(i) * 0.4f;
    }
    return b;
}

Buffer Land(Noise& noise)
{
    // Both boots at once and the body settling behind them: a heavy, low thud.
    Buffer b = Buffer::Mono(0.35f);
    AddFootfall(b, noise, 0.0f, 300.0f, 1.4f);
    AddFootfall(b, noise, 0.012f, 420.0f, 1.0f);
    OnePoleLowpass body(140.0f);
    Decay settle(0.06f, 0.004f);
    for (float& x : b.data)
    {
        x += body.Next(noise.White()) * settle.Next() * 6.0f;
    }
    return b;
}

Buffer BulletImpact(Noise& noise)
{
    Buffer b = Buffer::Mono(0.22f);
    Svf crackHp(2500.0f, 0.7f);
    Svf body(900.0f, 1.2f);
    Decay crack(0.004f, 0.0002f);
    Decay bodyEnv(0.025f, 0.001f);
    for (std::size_t i = 0; i < b.data.size(); ++i)
    {
        float w = noise.White();
        b.data[i] = crackHp.High(w) * crack.Next() + body.Band(w) * bodyEnv.Next() * 1.5f;
    }
    // A few grains of debris after the hit.
    for (int k = 0; k < 5; ++k)
    {
        std::size_t at = Frames(0.03f + 0.025f * static_cast<float>(k) + noise.Range(0.0f, 0.01f));
        Svf tick(noise.Range(2000.0f, 5000.0f), 4.0f);
        Decay env(0.003f, 0.0f);
        float gain = 0.4f / static_cast<float>(k + 1);
        for (std::size_t i = 0; i < Frames(0.02f) && at + i < b.data.size(); ++i)
        {
            b.data[at + i] += tick.Band(noise.White()) * env.Next() * gain;
        }
    }
    return b;
}

} // namespace mordane::synth

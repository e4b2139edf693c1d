// Small physical sounds: a grenade hitting the floor, footsteps, a bullet striking a wall.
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

Buffer Footstep(int variant, Noise& noise)
{
    // Heel then toe, each a dull thump with a little grit on top; the variants differ in the
    // ground's colour and the gap between heel and toe.
    struct Step
    {
        float lowpassHz, toeSeconds, toeGain;
    };
    static constexpr Step kSteps[] = {
        {550.0f, 0.045f, 0.6f}, {700.0f, 0.055f, 0.5f}, {450.0f, 0.05f, 0.7f}, {620.0f, 0.04f, 0.55f}};
    const Step& st = kSteps[variant % 4];
    Buffer b = Buffer::Mono(0.2f);
    auto addHit = [&](float start, float gain)
    {
        std::size_t at = Frames(start);
        Svf lp(st.lowpassHz, 0.9f);
        Svf grit(3200.0f, 1.5f);
        Decay env(0.022f, 0.003f);
        Decay gritEnv(0.008f, 0.001f);
        std::size_t n = Frames(0.15f);
        for (std::size_t i = 0; i < n && at + i < b.data.size(); ++i)
        {
            float w = noise.White();
            b.data[at + i] += (lp.Low(w) * env.Next() * 2.0f + grit.Band(w) * gritEnv.Next() * 0.3f) * gain;
        }
    };
    addHit(0.0f, 1.0f);
    addHit(st.toeSeconds, st.toeGain);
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

// Menu blips, the heal chime, the pickup and the two wave fanfares.
#include "engine/audio/synth_recipes.h"

namespace mordane::synth
{
namespace
{

// A soft square blip: square through a lowpass, fast decay.
void AddBlip(Buffer& b, float start, float hz, float seconds, float gain, float tau)
{
    std::size_t at = Frames(start);
    std::size_t n = Frames(seconds);
    SquareOsc osc;
    OnePoleLowpass lp(hz * 3.0f);
    Decay env(tau, 0.002f);
    for (std::size_t i = 0; i < n && at + i < b.data.size(); ++i)
    {
        b.data[at + i] += lp.Next(osc.Next(hz)) * env.Next() * gain;
    }
}

// Struck-bar bell: a few partials, the upper ones dying sooner.
void AddBell(Buffer& b, float start, float hz, float gain, float tau)
{
    struct Partial
    {
        float ratio, gain, tauScale;
    };
    static constexpr Partial kPartials[] = {
        {1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.6f}, {3.01f, 0.18f, 0.4f}, {4.2f, 0.08f, 0.25f}};
    std::size_t at = Frames(start);
    for (const Partial& p : kPartials)
    {
        SineOsc osc;
        Decay env(tau * p.tauScale, 0.002f);
        std::size_t n = Frames(tau * p.tauScale * 6.0f);
        for (std::size_t i = 0; i < n && at + i < b.data.size(); ++i)
        {
            b.data[at + i] += osc.Next(hz * p.ratio) * env.Next() * gain * p.gain;
        }
    }
}

// Brass-like note: two detuned saws whose lowpass opens on the attack, a late vibrato.
void AddBrass(Buffer& b, float start, float seconds, float hz, float gain)
{
    constexpr float kAttack = 0.025f;
    constexpr float kRelease = 0.09f;
    constexpr float kVibratoHz = 5.5f;
    constexpr float kVibratoDepth = 0.004f;
    constexpr std::size_t kRetune = 32;
    std::size_t at = Frames(start);
    std::size_t n = Frames(seconds + kRelease);
    SawOsc a, c;
    SineOsc vibrato;
    Svf lp(hz * 6.0f, 0.9f);
    Ahr amp{kAttack, seconds - kAttack, kRelease};
    Decay bright(0.12f, 0.0f);
    for (std::size_t i = 0; i < n && at + i < b.data.size(); ++i)
    {
        float t = static_cast<float>(i) / kRate;
        float v = t > 0.15f ? vibrato.Next(kVibratoHz) * kVibratoDepth : 0.0f;
        float f = hz * (1.0f + v);
        float br = bright.Next();
        if (i % kRetune == 0)
        {
            lp.Set(hz * (2.0f + 5.0f * br), 0.9f);
        }
        float x = 0.5f * (a.Next(f * 1.003f) + c.Next(f * 0.997f));
        b.data[at + i] += lp.Low(x) * amp.At(i) * gain;
    }
}

// A soft drum under the fanfares: pitched thump.
void AddTimpani(Buffer& b, float start, float hz, float gain)
{
    std::size_t at = Frames(start);
    std::size_t n = Frames(0.8f);
    SineOsc osc;
    Decay env(0.22f, 0.002f);
    Decay bend(0.05f, 0.0f);
    for (std::size_t i = 0; i < n && at + i < b.data.size(); ++i)
    {
        b.data[at + i] += osc.Next(hz * (1.0f + 0.5f * bend.Next())) * env.Next() * gain;
    }
}

} // namespace

Buffer ButtonClick(Noise& noise)
{
    Buffer b = Buffer::Mono(0.07f);
    SineOsc tone;
    Decay env(0.012f, 0.0005f);
    Decay tick(0.0015f, 0.0f);
    OnePoleHighpass hp(3000.0f);
    for (std::size_t i = 0; i < b.data.size(); ++i)
    {
        b.data[i] = tone.Next(1800.0f) * env.Next() + 0.6f * hp.Next(noise.White()) * tick.Next();
    }
    return b;
}

Buffer Back(Noise&)
{
    Buffer b = Buffer::Mono(0.18f);
    AddBlip(b, 0.0f, MidiHz(84.0f), 0.07f, 0.8f, 0.025f);  // C6
    AddBlip(b, 0.06f, MidiHz(79.0f), 0.11f, 0.8f, 0.035f); // G5
    return b;
}

Buffer ExtraButton(Noise&)
{
    Buffer b = Buffer::Mono(0.24f);
    AddBlip(b, 0.0f, MidiHz(79.0f), 0.08f, 0.7f, 0.03f);   // G5
    AddBlip(b, 0.055f, MidiHz(86.0f), 0.18f, 0.8f, 0.05f); // D6
    AddBell(b, 0.055f, MidiHz(98.0f), 0.12f, 0.06f);       // sparkle at D7
    return b;
}

Buffer HealthUp(Noise&)
{
    constexpr float kStep = 0.085f;
    static constexpr float kNotes[] = {76.0f, 80.0f, 83.0f, 88.0f}; // E5 G#5 B5 E6
    Buffer b = Buffer::Mono(1.0f);
    for (int i = 0; i < 4; ++i)
    {
        AddBell(b, kStep * static_cast<float>(i), MidiHz(kNotes[i]), 0.5f + 0.1f * static_cast<float>(i),
                0.22f);
    }
    // A soft rising sweep under the chime.
    SineOsc sweep;
    Ahr env{0.05f, 0.2f, 0.15f};
    std::size_t n = Frames(env.Length());
    for (std::size_t i = 0; i < n; ++i)
    {
        float t = static_cast<float>(i) / static_cast<float>(n);
        b.data[i] += sweep.Next(400.0f + 900.0f * t) * env.At(i) * 0.15f;
    }
    return b;
}

Buffer Pickup(Noise&)
{
    Buffer b = Buffer::Mono(0.28f);
    AddBlip(b, 0.0f, MidiHz(83.0f), 0.08f, 0.7f, 0.03f); // B5
    AddBlip(b, 0.06f, MidiHz(88.0f), 0.2f, 0.8f, 0.06f); // E6
    AddBell(b, 0.06f, MidiHz(100.0f), 0.15f, 0.07f);
    return b;
}

Buffer WaveStarted(Noise&)
{
    // Call to arms: G4 C5 E5, then a held G5 over a C major chord.
    Buffer b = Buffer::Mono(1.5f);
    AddBrass(b, 0.00f, 0.11f, MidiHz(67.0f), 0.6f);
    AddBrass(b, 0.13f, 0.11f, MidiHz(72.0f), 0.6f);
    AddBrass(b, 0.26f, 0.11f, MidiHz(76.0f), 0.6f);
    AddBrass(b, 0.39f, 0.85f, MidiHz(79.0f), 0.7f);
    AddBrass(b, 0.39f, 0.85f, MidiHz(64.0f), 0.35f);
    AddBrass(b, 0.39f, 0.85f, MidiHz(60.0f), 0.35f);
    AddTimpani(b, 0.0f, 98.0f, 0.4f);
    AddTimpani(b, 0.39f, 65.0f, 0.7f);
    return b;
}

Buffer WaveEnded(Noise&)
{
    // Wave cleared: a falling G5 E5 C5, then the resolved chord with the octave on top.
    Buffer b = Buffer::Mono(1.7f);
    AddBrass(b, 0.00f, 0.13f, MidiHz(79.0f), 0.6f);
    AddBrass(b, 0.15f, 0.13f, MidiHz(76.0f), 0.6f);
    AddBrass(b, 0.30f, 0.13f, MidiHz(72.0f), 0.6f);
    AddBrass(b, 0.48f, 1.0f, MidiHz(84.0f), 0.55f);
    AddBrass(b, 0.48f, 1.0f, MidiHz(79.0f), 0.35f);
    AddBrass(b, 0.48f, 1.0f, MidiHz(76.0f), 0.35f);
    AddBrass(b, 0.48f, 1.0f, MidiHz(72.0f), 0.35f);
    AddTimpani(b, 0.48f, 65.0f, 0.8f);
    AddBell(b, 0.48f, MidiHz(96.0f), 0.15f, 0.3f);
    return b;
}

} // namespace mordane::synth

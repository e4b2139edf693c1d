// Voices: a pulse train with a gliding pitch through three vowel formants, plus breath. The
// player's grunt, an enemy hit and death, and a hostage's murmur differ in pitch, vowels and
// shape.
#include "engine/audio/synth_recipes.h"

namespace mordane::synth
{
namespace
{

struct Vowel
{
    float f1, f2, f3;
};
constexpr Vowel kAh{800.0f, 1200.0f, 2500.0f};
constexpr Vowel kUh{600.0f, 1000.0f, 2400.0f};
constexpr Vowel kOh{500.0f, 850.0f, 2400.0f};
constexpr Vowel kEh{550.0f, 1800.0f, 2500.0f};
constexpr Vowel kOo{350.0f, 800.0f, 2300.0f};

struct VoiceShape
{
    float seconds;
    float pitchFromHz, pitchToHz;
    Vowel from, to;
    Ahr amp;
    float breath; // noise share of the source
};

// Renders one utterance into b at start; pitch and vowel glide linearly over its length.
void AddVoice(Buffer& b, Noise& noise, float start, const VoiceShape& v, float gain)
{
    constexpr std::size_t kRetune = 64;
    constexpr float kQ = 6.0f;
    std::size_t at = Frames(start);
    std::size_t n = Frames(v.seconds);
    SawOsc glottis;
    Svf f1, f2, f3;
    OnePoleLowpass soften(3500.0f);
    // Slow random wander of the pitch: a voice is never a steady tone.
    float jitter = 0.0f;
    float jitterTarget = 0.0f;
    for (std::size_t i = 0; i < n && at + i < b.data.size(); ++i)
    {
        float t = static_cast<float>(i) / static_cast<float>(n);
        if (i % kRetune == 0)
        {
            f1.Set(v.from.f1 + (v.to.f1 - v.from.f1) * t, kQ);
            f2.Set(v.from.f2 + (v.to.f2 - v.from.f2) * t, kQ);
            f3.Set(v.from.f3 + (v.to.f3 - v.from.f3) * t, kQ);
        }
        if (i % (kRetune * 4) == 0)
        {
            jitterTarget = noise.Range(-0.015f, 0.015f);
        }
        jitter += 0.005f * (jitterTarget - jitter);
        float hz = (v.pitchFromHz + (v.pitchToHz - v.pitchFromHz) * t) * (1.0f + jitter);
        float src = glottis.Next(hz) * (1.0f - v.breath) + noise.White() * v.breath;
        float s = f1.Band(src) + 0.6f * f2.Band(src) + 0.25f * f3.Band(src);
        b.data[at + i] += soften.Next(s) * v.amp.At(i) * gain;
    }
}

} // namespace

Buffer Pain(int variant, Noise& noise)
{
    // The same man three ways: a low grunt, a sharp cry and a long groan, so a run of hurts
    // never repeats one sound twice in a row.
    static constexpr VoiceShape kGrunts[] = {
        {0.42f, 150.0f, 100.0f, kAh, kUh, Ahr{0.02f, 0.15f, 0.25f}, 0.1f},
        {0.3f, 185.0f, 120.0f, kEh, kAh, Ahr{0.01f, 0.1f, 0.19f}, 0.12f},
        {0.55f, 135.0f, 85.0f, kOh, kUh, Ahr{0.03f, 0.2f, 0.32f}, 0.14f},
    };
    const VoiceShape& shape = kGrunts[static_cast<std::size_t>(variant) % std::size(kGrunts)];
    Buffer b = Buffer::Mono(shape.seconds + 0.03f);
    AddVoice(b, noise, 0.0f, shape, 1.0f);
    return b;
}

Buffer NpcPain(Noise& noise)
{
    Buffer b = Buffer::Mono(0.32f);
    AddVoice(b, noise, 0.0f, VoiceShape{0.3f, 175.0f, 135.0f, kAh, kAh, Ahr{0.015f, 0.1f, 0.18f}, 0.08f},
             1.0f);
    return b;
}

Buffer NpcDeath(Noise& noise)
{
    Buffer b = Buffer::Mono(1.0f);
    AddVoice(b, noise, 0.0f, VoiceShape{0.95f, 155.0f, 70.0f, kOh, kUh, Ahr{0.03f, 0.3f, 0.6f}, 0.15f}, 1.0f);
    return b;
}

Buffer HostageVoice(Noise& noise)
{
    // Four muffled syllables with a questioning lift at the end.
    struct Syllable
    {
        float start, seconds, pitchHz;
        Vowel vowel;
    };
    static constexpr Syllable kSyllables[] = {{0.0f, 0.18f, 200.0f, kEh},
                                              {0.22f, 0.16f, 215.0f, kAh},
                                              {0.42f, 0.2f, 195.0f, kOo},
                                              {0.68f, 0.3f, 210.0f, kAh}};
    Buffer b = Buffer::Mono(1.05f);
    for (std::size_t k = 0; k < std::size(kSyllables); ++k)
    {
        const Syllable& s = kSyllables[k];
        float lift = k + 1 == std::size(kSyllables) ? 1.15f : 0.95f;
        AddVoice(b, noise, s.start,
                 VoiceShape{s.seconds, s.pitchHz, s.pitchHz * lift, s.vowel, s.vowel,
                            Ahr{0.03f, s.seconds - 0.1f, 0.07f}, 0.1f},
                 1.0f);
    }
    OnePoleLowpass muffle(1800.0f);
    for (float& x : b.data)
    {
        x = muffle.Next(x);
    }
    return b;
}

} // namespace mordane::synth

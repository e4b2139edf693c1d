// Gunshots, reload, the empty click and explosions. A shot is four layers: a bright crack, a
// noisy body, a low pitched thump and a darker tail that stands in for the room; the kinds
// differ only in the numbers of the table below.
#include "engine/audio/synth_recipes.h"

namespace mordane::synth
{
namespace
{

struct ShotRecipe
{
    float seconds;
    float crackTau, crackHighpassHz, crackGain;
    float bodyTau, bodyLowpassHz, bodyGain;
    float thumpFromHz, thumpToHz, thumpSweepTau, thumpTau, thumpGain;
    float tailTau, tailLowpassHz, tailGain;
    float echoSeconds, echoGain; // one late reflection; 0 for none
    float whooshGain;            // rising air noise of a launched round
};

// Indexed by ShotKind.
constexpr ShotRecipe kShots[] = {
    // Pistol
    {0.45f, 0.006f, 2000.0f, 0.8f, 0.04f, 3000.0f, 1.0f, 180.0f, 60.0f, 0.03f, 0.05f, 0.6f, 0.15f, 1200.0f,
     0.25f, 0.0f, 0.0f, 0.0f},
    // Smg
    {0.3f, 0.004f, 2500.0f, 0.7f, 0.025f, 3500.0f, 1.0f, 220.0f, 80.0f, 0.02f, 0.03f, 0.4f, 0.1f, 1500.0f,
     0.2f, 0.0f, 0.0f, 0.0f},
    // Rifle
    {0.6f, 0.005f, 1800.0f, 1.0f, 0.05f, 2500.0f, 1.0f, 150.0f, 50.0f, 0.04f, 0.07f, 0.7f, 0.25f, 1000.0f,
     0.3f, 0.0f, 0.0f, 0.0f},
    // Shotgun
    {0.9f, 0.008f, 1200.0f, 0.9f, 0.09f, 1800.0f, 1.2f, 110.0f, 40.0f, 0.06f, 0.12f, 1.0f, 0.35f, 800.0f,
     0.35f, 0.0f, 0.0f, 0.0f},
    // Sniper
    {1.4f, 0.004f, 2500.0f, 1.2f, 0.06f, 2200.0f, 1.0f, 120.0f, 40.0f, 0.05f, 0.12f, 0.9f, 0.6f, 700.0f,
     0.35f, 0.18f, 0.35f, 0.0f},
    // Lmg
    {0.5f, 0.005f, 1600.0f, 0.9f, 0.045f, 2200.0f, 1.1f, 140.0f, 50.0f, 0.035f, 0.07f, 0.8f, 0.2f, 900.0f,
     0.3f, 0.0f, 0.0f, 0.0f},
    // Launcher
    {1.0f, 0.01f, 800.0f, 0.3f, 0.12f, 900.0f, 0.8f, 90.0f, 35.0f, 0.12f, 0.2f, 1.2f, 0.4f, 500.0f, 0.3f,
     0.0f, 0.0f, 0.35f},
};

// A metallic click: a noise tick and a short resonant ping.
void AddClick(Buffer& b, Noise& noise, float start, float pingHz, float gain)
{
    std::size_t at = Frames(start);
    std::size_t n = Frames(0.04f);
    Decay tick(0.0012f, 0.0f);
    Decay ring(0.006f, 0.0003f);
    Svf ping(pingHz, 12.0f);
    OnePoleHighpass hp(1500.0f);
    for (std::size_t i = 0; i < n && at + i < b.data.size(); ++i)
    {
        // The tick feeds both parts: high-passed it is the click itself, and scaled by 8 it
        // strikes the narrow band filter, which rings on after the tick until the ring envelope
        // closes.
        float x = noise.White() * tick.Next();
        b.data[at + i] += (hp.Next(x) + 0.5f * ping.Band(x * 8.0f) * ring.Next()) * gain;
    }
}

// Filtered noise shaped by an attack-hold-release envelope (a magazine scraping, a thud).
void AddNoise(Buffer& b, Noise& noise, float start, Ahr env, float bandHz, float q, float gain)
{
    std::size_t at = Frames(start);
    // The envelope sets the length; whatever runs past the buffer's end is cut by the loop.
    std::size_t n = Frames(env.Length());
    Svf band(bandHz, q);
    for (std::size_t i = 0; i < n && at + i < b.data.size(); ++i)
    {
        b.data[at + i] += band.Band(noise.White()) * env.At(i) * gain;
    }
}

} // namespace

// Sums the layers sample by sample, then adds the echo and the pistol's slide over the finished
// clip. The kind is used as a row number, so the table must keep the enum's order and have a row
// for each kind.
Buffer Shot(ShotKind kind, Noise& noise)
{
    const ShotRecipe& r = kShots[static_cast<int>(kind)];
    Buffer b = Buffer::Mono(r.seconds);
    Decay crack(r.crackTau, 0.0002f);
    Decay body(r.bodyTau, 0.0005f);
    Decay thump(r.thumpTau, 0.001f);
    Decay sweep(r.thumpSweepTau, 0.0f);
    Decay tail(r.tailTau, 0.01f);
    Svf crackHp(r.crackHighpassHz, 0.7f);
    Svf bodyLp(r.bodyLowpassHz, 0.8f);
    OnePoleLowpass tailLp(r.tailLowpassHz);
    Svf whoosh(600.0f, 2.0f);
    SineOsc thumpOsc;
    for (std::size_t i = 0; i < b.data.size(); ++i)
    {
        // Crack, body and whoosh filter this same noise sample; the tail draws its own.
        float w = noise.White();
        float s = crackHp.High(w) * crack.Next() * r.crackGain;
        // The thump's pitch falls with the sweep envelope: with the sweep at 0.5, a pistol is at
        // 60 + 120 * 0.5 = 120 Hz.
        s += bodyLp.Low(w) * body.Next() * r.bodyGain;
        s += thumpOsc.Next(r.thumpToHz + (r.thumpFromHz - r.thumpToHz) * sweep.Next()) * thump.Next() *
             r.thumpGain;
        s += tailLp.Next(noise.White()) * tail.Next() * r.tailGain;
        if (r.whooshGain > 0.0f)
        {
            float t = static_cast<float>(i) / static_cast<float>(b.data.size());
            if (i % 64 == 0)
            {
                whoosh.Set(600.0f + 2400.0f * t, 2.0f);
            }
            // Fades in over the first twentieth of the clip, then falls linearly to nothing at its
            // end.
            s += whoosh.Band(w) * r.whooshGain * (1.0f - t) * std::min(1.0f, t * 20.0f);
        }
        b.data[i] = s;
    }
    if (r.echoGain > 0.0f)
    {
        std::size_t delay = Frames(r.echoSeconds);
        OnePoleLowpass dark(1500.0f);
        // Runs backwards so that the sample read at i - delay is still dry, which gives a single
        // reflection. Going forwards would read samples that already hold an echo and repeat it
        // down the clip. The last index handled is delay itself, and a delay as long as the clip
        // adds nothing.
        for (std::size_t i = b.data.size(); i-- > delay;)
        {
            b.data[i] += r.echoGain * b.data[i - delay];
        }
        for (float& s : b.data)
        {
            // Darkens the whole clip, the direct shot included, not just the reflection.
            s = 0.7f * s + 0.3f * dark.Next(s);
        }
    }
    if (kind == ShotKind::Pistol)
    {
        AddClick(b, noise, 0.055f, 3200.0f, 0.25f); // the slide coming back
    }
    return b;
}

Buffer Reload(Noise& noise)
{
    // Cues sit at absolute times and sum where they overlap, as the thud and click at 0.5 do.
    // Sound past 0.95 s is dropped, so a later cue needs a longer buffer.
    Buffer b = Buffer::Mono(0.95f);
    AddClick(b, noise, 0.03f, 3200.0f, 0.7f);                                  // magazine release
    AddNoise(b, noise, 0.07f, Ahr{0.03f, 0.08f, 0.06f}, 1500.0f, 1.5f, 0.35f); // magazine out
    AddNoise(b, noise, 0.42f, Ahr{0.02f, 0.05f, 0.03f}, 1800.0f, 1.5f, 0.3f);  // magazine in
    AddNoise(b, noise, 0.5f, Ahr{0.001f, 0.01f, 0.03f}, 500.0f, 1.0f, 1.2f);   // seated
    AddClick(b, noise, 0.5f, 2600.0f, 0.9f);
    AddClick(b, noise, 0.7f, 2200.0f, 0.6f); // bolt back
    AddNoise(b, noise, 0.72f, Ahr{0.01f, 0.04f, 0.02f}, 2500.0f, 2.0f, 0.2f);
    AddClick(b, noise, 0.8f, 2000.0f, 1.0f); // bolt home
    AddNoise(b, noise, 0.8f, Ahr{0.001f, 0.01f, 0.04f}, 400.0f, 1.0f, 1.0f);
    return b;
}

Buffer Empty(Noise& noise)
{
    // Dry: no body, no room.
    Buffer b = Buffer::Mono(0.06f);
    AddClick(b, noise, 0.0f, 4500.0f, 1.0f);
    AddClick(b, noise, 0.004f, 1800.0f, 0.5f);
    return b;
}

Buffer Explosion(int variant, Noise& noise)
{
    struct Shape
    {
        float bodyTau, sweepFromHz, sweepToHz, rumbleTau, subHz, debris;
    };
    static constexpr Shape kShapes[] = {
        {0.45f, 3000.0f, 300.0f, 0.55f, 55.0f, 1.0f},
        {0.35f, 4000.0f, 400.0f, 0.45f, 65.0f, 1.4f},
        {0.6f, 2200.0f, 220.0f, 0.7f, 45.0f, 0.6f},
    };
    constexpr float kSeconds = 2.6f;
    constexpr float kFadeSeconds = 0.6f; // the rumble dies away instead of stopping
    // The variant wraps, so 3 gives the first shape again; it must not be negative, as % keeps the
    // sign.
    const Shape& sh = kShapes[variant % 3];
    Buffer b = Buffer::Mono(kSeconds);
    Decay crack(0.02f, 0.0003f);
    Decay body(sh.bodyTau, 0.002f);
    Decay sweep(0.25f, 0.0f);
    Decay rumble(sh.rumbleTau, 0.01f);
    Decay sub(0.3f, 0.002f);
    Decay subBend(0.08f, 0.0f);
    Svf crackHp(1000.0f, 0.7f);
    Svf bodyLp(sh.sweepFromHz, 0.9f);
    OnePoleLowpass brown(40.0f);
    OnePoleLowpass rumbleLp(150.0f);
    SineOsc subOsc;
    float debrisDensity = 0.002f * sh.debris;
    for (std::size_t i = 0; i < b.data.size(); ++i)
    {
        float w = noise.White();
        // Advances on every sample although the cutoff is set only on every 32nd; inside the if,
        // the fall would take 32 times as long.
        float sw = sweep.Next();
        if (i % 32 == 0)
        {
            bodyLp.Set(sh.sweepToHz + (sh.sweepFromHz - sh.sweepToHz) * sw, 0.9f);
        }
        float s = crackHp.High(w) * crack.Next() * 0.9f;
        s += bodyLp.Low(w) * body.Next() * 1.2f;
        // Two lowpasses in a row leave only the deep part of the noise, and the factor 12 raises
        // what the 40 Hz one has weakened.
        s += rumbleLp.Next(brown.Next(noise.White()) * 12.0f) * rumble.Next() * 1.4f;
        // The pitch drops by up to an octave, from about 110 Hz to 55 Hz for the first shape.
        s += subOsc.Next(sh.subHz * (1.0f + subBend.Next())) * sub.Next() * 0.9f;
        // Sparse crackle of falling debris in the first second.
        float t = static_cast<float>(i) / kRate;
        // Each sample in this window has a small chance of a grain, 0.002 * 1.4 = 0.0028 for the
        // second shape. Grains weaken as t grows and reach zero at 1.2 s, so the crackle has no
        // hard end.
        if (t > 0.15f && t < 1.2f && noise.Unit() < debrisDensity)
        {
            s += noise.White() * 0.5f * (1.2f - t);
        }
        // The quotient stays above 1 until 2.0 s, where min holds the gain at 1; at 2.3 s it is
        // 0.5, and it nears 0 at the last sample.
        b.data[i] = s * std::min(1.0f, (kSeconds - t) / kFadeSeconds);
    }
    return b;
}

} // namespace mordane::synth

// The main menu music: an eight-bar loop in A minor at 128 beats a minute (Am F C G, two bars
// each) with a synth bass, a slow pad, a plucked arpeggio and a simple drum kit. Each drum
// hit and note is rendered once and mixed in at its steps; anything that rings past the end
// of the loop wraps to its start, so the loop joins without a seam.
#include "engine/audio/synth_recipes.h"

#include <cmath>
#include <map>

namespace mordane::synth
{
namespace
{

constexpr double kBpm = 128.0;
constexpr int kBars = 8;
constexpr int kStepsPerBar = 16;
constexpr double kStepSeconds = 60.0 / kBpm / 4.0;
constexpr float kLoopSeconds = static_cast<float>(kStepSeconds * kStepsPerBar * kBars); // 15 s

struct Chord
{
    float root;     // bass note
    float tones[3]; // pad voicing
};
// Am, F, C (over G), G: two bars each.
constexpr Chord kChords[4] = {
    {45.0f, {57.0f, 60.0f, 64.0f}},
    {41.0f, {57.0f, 60.0f, 65.0f}},
    {48.0f, {55.0f, 60.0f, 64.0f}},
    {43.0f, {55.0f, 59.0f, 62.0f}},
};

std::size_t StepFrame(int step)
{
    return static_cast<std::size_t>(std::lround(step * kStepSeconds * kRate));
}

// Adds a mono sound into the stereo loop at a frame, wrapping past the end.
void AddWrapped(Buffer& loop, const std::vector<float>& src, std::size_t start, float left, float right)
{
    std::size_t frames = loop.frames();
    std::size_t j = start % frames;
    for (float s : src)
    {
        loop.data[2 * j] += s * left;
        loop.data[2 * j + 1] += s * right;
        if (++j == frames)
        {
            j = 0;
        }
    }
}

std::vector<float> Kick()
{
    std::vector<float> out(Frames(0.35f));
    SineOsc osc;
    Decay amp(0.11f, 0.001f);
    Decay bend(0.03f, 0.0f);
    Decay click(0.002f, 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        float hz = 45.0f + 110.0f * bend.Next();
        out[i] = osc.Next(hz) * amp.Next() + 0.3f * click.Next();
    }
    return out;
}

std::vector<float> Snare(Noise& noise)
{
    std::vector<float> out(Frames(0.25f));
    SineOsc body;
    Decay toneEnv(0.05f, 0.001f);
    Decay noiseEnv(0.07f, 0.001f);
    Svf band(2200.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        out[i] = 0.5f * body.Next(190.0f) * toneEnv.Next() + band.Band(noise.White()) * noiseEnv.Next();
    }
    return out;
}

std::vector<float> Hat(Noise& noise, float tau)
{
    std::vector<float> out(Frames(tau * 6.0f));
    Svf hp(7500.0f, 0.8f);
    Decay env(tau, 0.0005f);
    for (float& s : out)
    {
        s = hp.High(noise.White()) * env.Next();
    }
    return out;
}

// Saw plus a sine an octave down, through a lowpass that closes after the attack.
std::vector<float> BassNote(float note, float seconds)
{
    std::vector<float> out(Frames(seconds));
    float hz = MidiHz(note);
    SawOsc saw;
    SineOsc sub;
    Svf lp(1400.0f, 1.2f);
    Decay sweep(0.08f, 0.0f);
    Ahr amp{0.003f, seconds - 0.023f, 0.02f};
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        float s = sweep.Next();
        if (i % 32 == 0)
        {
            lp.Set(250.0f + 1150.0f * s, 1.2f);
        }
        out[i] = (lp.Low(saw.Next(hz)) * 0.7f + sub.Next(hz * 0.5f) * 0.5f) * amp.At(i);
    }
    return out;
}

std::vector<float> Pluck(float note)
{
    std::vector<float> out(Frames(0.35f));
    float hz = MidiHz(note);
    SquareOsc osc;
    Svf lp(3000.0f, 1.0f);
    Decay amp(0.09f, 0.002f);
    Decay tone(0.04f, 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        float t = tone.Next();
        if (i % 32 == 0)
        {
            lp.Set(hz * (1.5f + 6.0f * t), 1.0f);
        }
        out[i] = lp.Low(osc.Next(hz)) * amp.Next();
    }
    return out;
}

// Two bars of one chord: detuned saws, a different detune each side, a slowly moving lowpass.
void AddPad(Buffer& loop, const Chord& chord, std::size_t start, float gain)
{
    constexpr float kAttack = 0.35f;
    constexpr float kRelease = 0.6f;
    constexpr float kDetune = 0.0035f;
    float seconds = static_cast<float>(kStepSeconds * kStepsPerBar * 2);
    Ahr amp{kAttack, seconds - kAttack, kRelease};
    std::size_t n = Frames(amp.Length());
    SawOsc left[3], right[3];
    Svf lpLeft(1500.0f, 0.7f), lpRight(1500.0f, 0.7f);
    SineOsc lfo;
    float hz[3];
    for (int v = 0; v < 3; ++v)
    {
        hz[v] = MidiHz(chord.tones[v]);
    }
    std::size_t frames = loop.frames();
    std::size_t j = start % frames;
    for (std::size_t i = 0; i < n; ++i)
    {
        float m = lfo.Next(0.25f);
        if (i % 64 == 0)
        {
            lpLeft.Set(1300.0f + 400.0f * m, 0.7f);
            lpRight.Set(1300.0f - 400.0f * m, 0.7f);
        }
        float l = 0.0f, r = 0.0f;
        for (int v = 0; v < 3; ++v)
        {
            l += left[v].Next(hz[v] * (1.0f - kDetune));
            r += right[v].Next(hz[v] * (1.0f + kDetune));
        }
        float a = amp.At(i) * gain;
        loop.data[2 * j] += lpLeft.Low(l) * a;
        loop.data[2 * j + 1] += lpRight.Low(r) * a;
        if (++j == frames)
        {
            j = 0;
        }
    }
}

} // namespace

Buffer MainMenuMusic(Noise& noise)
{
    constexpr float kKickGain = 0.9f;
    constexpr float kSnareGain = 0.38f;
    constexpr float kHatGain = 0.13f;
    constexpr float kBassGain = 0.4f;
    constexpr float kPadGain = 0.12f;
    constexpr float kPluckGain = 0.1f;

    Buffer loop = Buffer::Stereo(kLoopSeconds);
    const std::vector<float> kick = Kick();
    const std::vector<float> snare = Snare(noise);
    const std::vector<float> closedHat = Hat(noise, 0.012f);
    const std::vector<float> openHat = Hat(noise, 0.08f);
    std::map<float, std::vector<float>> bassNotes;
    std::map<float, std::vector<float>> plucks;
    float eighth = static_cast<float>(kStepSeconds * 2.0);

    for (int bar = 0; bar < kBars; ++bar)
    {
        const Chord& chord = kChords[bar / 2];
        int barStep = bar * kStepsPerBar;
        if (bar % 2 == 0)
        {
            AddPad(loop, chord, StepFrame(barStep), kPadGain);
        }

        // Drums.
        for (int s = 0; s < kStepsPerBar; ++s)
        {
            std::size_t at = StepFrame(barStep + s);
            bool kickHere = s == 0 || s == 8 || (bar % 2 == 1 && s == 10) || (bar == kBars - 1 && s == 7);
            if (kickHere)
            {
                AddWrapped(loop, kick, at, kKickGain, kKickGain);
            }
            if (s == 4 || s == 12)
            {
                AddWrapped(loop, snare, at, kSnareGain * 0.9f, kSnareGain);
            }
            if (bar == kBars - 1 && s >= 13)
            {
                float fill = kSnareGain * (0.4f + 0.2f * static_cast<float>(s - 13));
                AddWrapped(loop, snare, at, fill, fill);
            }
            if (s == 14 && bar % 2 == 0)
            {
                AddWrapped(loop, openHat, at, kHatGain * 0.7f, kHatGain);
            }
            else if (s % 2 == 0)
            {
                float accent = s % 4 == 2 ? 1.0f : 0.6f;
                AddWrapped(loop, closedHat, at, kHatGain * accent, kHatGain * accent * 0.7f);
            }
        }

        // Bass: root, rests, octave and fifth on the eighths.
        static constexpr int kBassPattern[8] = {0, -1, 0, 12, 0, -1, 7, 12};
        for (int e = 0; e < 8; ++e)
        {
            if (kBassPattern[e] < 0)
            {
                continue;
            }
            float note = chord.root + static_cast<float>(kBassPattern[e]);
            auto [it, added] = bassNotes.try_emplace(note);
            if (added)
            {
                it->second = BassNote(note, eighth * 0.9f);
            }
            AddWrapped(loop, it->second, StepFrame(barStep + 2 * e), kBassGain, kBassGain);
        }

        // Arpeggio over the chord, up and down; eighths in the first half, sixteenths after.
        static constexpr int kArpOrder[8] = {0, 1, 2, 3, 4, 3, 2, 1};
        int stride = bar < kBars / 2 ? 2 : 1;
        for (int s = 0; s < kStepsPerBar; s += stride)
        {
            int k = kArpOrder[(s / stride) % 8];
            int octave = 1 + k / 3; // the first three tones one octave up, the rest two
            float note = chord.tones[k % 3] + 12.0f * static_cast<float>(octave);
            auto [it, added] = plucks.try_emplace(note);
            if (added)
            {
                it->second = Pluck(note);
            }
            float pan = (s % 4 < 2) ? 0.8f : 1.0f;
            AddWrapped(loop, it->second, StepFrame(barStep + s), kPluckGain * pan, kPluckGain * (1.8f - pan));
            // Echo three sixteenths later on the other side.
            AddWrapped(loop, it->second, StepFrame(barStep + s + 3), kPluckGain * 0.35f * (1.8f - pan),
                       kPluckGain * 0.35f * pan);
        }
    }
    return loop;
}

} // namespace mordane::synth

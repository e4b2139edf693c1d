/*
 * Checks the synthesizer that makes the game's sound clips in code. Most tests walk
 * Synth::Names(), make each clip and measure its samples, so a newly added name is covered without
 * a change here. They ask that clips are repeatable, distinct, loud enough, not clipped, of the
 * right length and channel count, and quick to make. The menu music is held to its own rules:
 * stereo, longer, and with a beat that can be measured.
 */
#include "engine/audio/clip_names.h"
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <set>
#include <string>

namespace mordane::test
{
namespace
{

// Folds in the samples byte by byte with xor and multiply, so their order counts, and adds the
// channel count last. The name is left out, which lets the same sound under two names be found.
// Results depend on the machine's byte order, so compare them only within one run.
std::uint64_t HashOf(const AudioClip& clip)
{
    std::uint64_t h = 1469598103934665603ull;
    auto bytes = reinterpret_cast<const unsigned char*>(clip.samples().data());
    for (std::size_t i = 0; i < clip.samples().size() * sizeof(std::int16_t); ++i)
    {
        h = (h ^ bytes[i]) * 1099511628211ull;
    }
    return h ^ static_cast<std::uint64_t>(clip.channels());
}

TEST(Synth, MakesEveryNameTheGameAndTheKitsAskFor)
{
    const std::vector<std::string> wanted = {
        "buttonclick",    "back",          "extrabutton",   "healthup",   "wavestarted",  "waveended",
        "mainmenu",       "shot_pistol",   "shot_smg",      "shot_rifle", "shot_shotgun", "shot_sniper",
        "shot_lmg",       "shot_launcher", "reload",        "empty",      "explosion",    "explosion_2",
        "grenade_bounce", "footstep",      "footstep_2",    "pain",       "npc_pain",     "npc_death",
        "pickup",         "bullet_impact", "hostage_voice", "pain_2",     "pain_3",       "walk_loop",
        "run_loop",       "crouch_loop",   "climb_loop",    "jump",       "land"};
    // The list is written out by hand so that a name dropped from the synthesizer fails here; the
    // tests that walk Names() would not miss it.
    for (const std::string& name : wanted)
    {
        EXPECT_TRUE(Synth::Knows(name)) << name;
    }
    EXPECT_EQ(Synth::Make("ButtonClick"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(Synth::Make("no_such_sound"), nullptr);
}

TEST(Synth, SameBytesEveryTimeAndNoTwoClipsAlike)
{
    std::set<std::uint64_t> seen;
    for (const std::string& name : Synth::Names())
    {
        ClipPtr first = Synth::Make(name);
        ClipPtr second = Synth::Make(name);
        ASSERT_NE(first, nullptr) << name;
        EXPECT_EQ(first->name(), name);
        EXPECT_EQ(HashOf(*first), HashOf(*second)) << name;
        // insert reports false when the hash is already in the set, which means an earlier name
        // produced the same samples.
        EXPECT_TRUE(seen.insert(HashOf(*first)).second) << name << " is a copy of another clip";
    }
}

TEST(Synth, EveryClipIsAudibleAndStaysInsideFullScale)
{
    for (const std::string& name : Synth::Names())
    {
        ClipPtr clip = Synth::Make(name);
        ASSERT_NE(clip, nullptr) << name;
        const auto& s = clip->samples();
        // Must stop the test here: the mean below divides by the sample count.
        ASSERT_FALSE(s.empty()) << name;
        double energy = 0.0;
        int peak = 0;
        for (std::int16_t v : s)
        {
            energy += static_cast<double>(v) * v;
            // Widened to int so that -32768 becomes 32768, which then fails the clipping check.
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        double rms = std::sqrt(energy / static_cast<double>(s.size()));
        EXPECT_GT(rms, 300.0) << name << " is all but silent";
        // Clamped samples would sit at the rails: a clipped clip reaches 32767.
        EXPECT_LT(peak, 32767) << name << " clips";
        EXPECT_GT(peak, 8000) << name;
    }
}

TEST(Synth, MusicIsAStereoLoopOfEightToSixteenSecondsAndEffectsAreShortMono)
{
    ClipPtr music = Synth::Make(clips::kMainMenu);
    EXPECT_EQ(music->channels(), 2);
    EXPECT_GE(music->length(), 8.0f);
    EXPECT_LE(music->length(), 16.0f);
    for (const std::string& name : Synth::Names())
    {
        if (name == clips::kMainMenu)
        {
            continue;
        }
        ClipPtr clip = Synth::Make(name);
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_LE(clip->length(), 3.0f) << name;
    }
}

TEST(Synth, MusicHasABeat)
{
    // Drums make the loudness rise and fall on the beat (128 a minute); noise or a drone would
    // not. Compare loudness on the beats with loudness just before them.
    ClipPtr music = Synth::Make(clips::kMainMenu);
    const auto& s = music->samples();
    // Frames in one beat: 60 / 128 = 0.46875 s times the sample rate. Kept as a double so rounding
    // does not build up over the beats.
    const double beatFrames = 60.0 / 128.0 * AudioClip::kFrequency;
    // Sums the absolute values of 1024 frames. Left and right samples alternate, so frame i sits
    // at 2 * i and 2 * i + 1; the second bound stops at the end of the clip.
    auto loudness = [&](std::size_t frame)
    {
        double e = 0.0;
        for (std::size_t i = frame; i < frame + 1024 && i < music->frames(); ++i)
        {
            e += std::abs(static_cast<double>(s[2 * i])) + std::abs(static_cast<double>(s[2 * i + 1]));
        }
        return e;
    };
    double onBeat = 0.0, offBeat = 0.0;
    // Starts at beat 1 because the step back from beat 0 would go below zero and wrap round in an
    // unsigned index.
    for (int b = 1; b < 28; ++b)
    {
        auto at = static_cast<std::size_t>(b * beatFrames);
        onBeat += loudness(at);
        // Three tenths of a beat earlier, about 0.14 s, where the last drum hit should have faded.
        offBeat += loudness(at - static_cast<std::size_t>(beatFrames * 0.3));
    }
    EXPECT_GT(onBeat, offBeat * 1.3);
}

TEST(Synth, WholeSetIsQuickToMake)
{
    // This thread's own CPU time, so other work on a busy test machine does not count against it.
    const auto cpuMs = []
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    const double begin = cpuMs();
    for (const std::string& name : Synth::Names())
    {
        Synth::Make(name);
    }
    // Taken before the printing below, so output is not counted.
    const double ms = cpuMs() - begin;
    std::cout << "[ synth    ] " << Synth::Names().size() << " clips in " << ms << " ms\n";
    ::testing::Test::RecordProperty("synth_ms", std::to_string(ms));
#ifdef NDEBUG
    // Aimed at under 150 ms; the bound leaves room for a slower machine.
    EXPECT_LT(ms, 300.0);
#endif
}

} // namespace
} // namespace mordane::test

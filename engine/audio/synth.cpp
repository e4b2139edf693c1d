/*
 * Turns a clip name into finished PCM by way of one table of recipes. Make looks the name up, runs
 * the recipe's render function with a noise generator seeded from that name, and passes the raw
 * buffer to Finish, which levels it and converts it to 16 bits. Names and Knows read the same
 * table, so they agree with what Make can produce. Nothing rendered is kept here: each Make call
 * builds a new clip.
 */
#include "engine/audio/synth.h"

#include "engine/audio/clip_names.h"
#include "engine/audio/synth_recipes.h"

#include <cmath>

namespace mordane
{
namespace
{
using namespace synth;

struct Recipe
{
    std::string name;
    float peak; // loudness of the clip relative to full scale, set by its role
    bool loop;  // music: no fades and no DC filter, so the loop stays seamless
    // A plain function pointer, so the lambdas in the table must stay captureless; a variant or
    // shot kind is written into the lambda body instead.
    Buffer (*render)(Noise&);
};

// Index is zero-based while the suffix counts from one: "explosion" with index 0 stays
// "explosion", and index 1 gives "explosion_2".
std::string VariantName(const char* base, int index)
{
    return index == 0 ? std::string(base) : std::string(base) + "_" + std::to_string(index + 1);
}

// Built once on first use and never changed afterwards, so pointers into it, such as those Find
// returns, stay valid until the program's statics are destroyed.
const std::vector<Recipe>& Recipes()
{
    static const std::vector<Recipe> recipes = []
    {
        std::vector<Recipe> r = {
            {clips::kButtonClick, 0.5f, false, &ButtonClick},
            {clips::kBack, 0.5f, false, &Back},
            {clips::kExtraButton, 0.5f, false, &ExtraButton},
            {clips::kHealthUp, 0.6f, false, &HealthUp},
            {clips::kWaveStarted, 0.7f, false, &WaveStarted},
            {clips::kWaveEnded, 0.7f, false, &WaveEnded},
            {clips::kMainMenu, 0.8f, true, &MainMenuMusic},
            {clips::kShotPistol, 0.8f, false, [](Noise& n) { return Shot(ShotKind::Pistol, n); }},
            {clips::kShotSmg, 0.75f, false, [](Noise& n) { return Shot(ShotKind::Smg, n); }},
            {clips::kShotRifle, 0.9f, false, [](Noise& n) { return Shot(ShotKind::Rifle, n); }},
            {clips::kShotShotgun, 0.95f, false, [](Noise& n) { return Shot(ShotKind::Shotgun, n); }},
            {clips::kShotSniper, 0.95f, false, [](Noise& n) { return Shot(ShotKind::Sniper, n); }},
            {clips::kShotLmg, 0.9f, false, [](Noise& n) { return Shot(ShotKind::Lmg, n); }},
            {clips::kShotLauncher, 0.9f, false, [](Noise& n) { return Shot(ShotKind::Launcher, n); }},
            {clips::kReload, 0.6f, false, &Reload},
            {clips::kEmpty, 0.5f, false, &Empty},
            {VariantName(clips::kExplosion, 0), 0.95f, false, [](Noise& n) { return Explosion(0, n); }},
            {VariantName(clips::kExplosion, 1), 0.95f, false, [](Noise& n) { return Explosion(1, n); }},
            {VariantName(clips::kExplosion, 2), 0.95f, false, [](Noise& n) { return Explosion(2, n); }},
            {clips::kGrenadeBounce, 0.6f, false, &GrenadeBounce},
            {VariantName(clips::kFootstep, 0), 0.45f, false, [](Noise& n) { return Footstep(0, n); }},
            {VariantName(clips::kFootstep, 1), 0.45f, false, [](Noise& n) { return Footstep(1, n); }},
            {VariantName(clips::kFootstep, 2), 0.45f, false, [](Noise& n) { return Footstep(2, n); }},
            {VariantName(clips::kFootstep, 3), 0.45f, false, [](Noise& n) { return Footstep(3, n); }},
            {VariantName(clips::kPain, 0), 0.7f, false, [](Noise& n) { return Pain(0, n); }},
            {VariantName(clips::kPain, 1), 0.7f, false, [](Noise& n) { return Pain(1, n); }},
            {VariantName(clips::kPain, 2), 0.7f, false, [](Noise& n) { return Pain(2, n); }},
            {clips::kNpcPain, 0.6f, false, &NpcPain},
            {clips::kNpcDeath, 0.65f, false, &NpcDeath},
            {clips::kPickup, 0.55f, false, &Pickup},
            {clips::kBulletImpact, 0.6f, false, &BulletImpact},
            {clips::kHostageVoice, 0.55f, false, &HostageVoice},
            {clips::kWalkLoop, 0.4f, true, &WalkLoop},
            {clips::kRunLoop, 0.5f, true, &RunLoop},
            {clips::kCrouchLoop, 0.25f, true, &CrouchLoop},
            {clips::kClimbLoop, 0.45f, true, &ClimbLoop},
            {clips::kJump, 0.5f, false, &Jump},
            {clips::kLand, 0.6f, false, &Land},
        };
        // Changing a variant count stops the build here until the rows above and this check are
        // brought into line. It compares only the counts, so the rows themselves must be checked
        // by hand.
        static_assert(clips::kExplosionVariants == 3 && clips::kFootstepVariants == 4 &&
                          clips::kPainVariants == 3,
                      "the recipe table lists each variant");
        return r;
    }();
    return recipes;
}

// Exact, case-sensitive match; null when no recipe has the name.
const Recipe* Find(std::string_view name)
{
    for (const Recipe& r : Recipes())
    {
        if (r.name == name)
        {
            return &r;
        }
    }
    return nullptr;
}

// Removes DC, fades the ends, scales to the recipe's peak and converts to int16.
ClipPtr Finish(const Recipe& recipe, Buffer b)
{
    constexpr float kFadeInSeconds = 0.001f;
    constexpr float kFadeOutSeconds = 0.008f;
    constexpr float kDcHz = 20.0f;
    if (!recipe.loop)
    {
        // The filter runs before the fades, because its output need not end at zero; the fades
        // then bring both ends there.
        OnePoleHighpass dc(kDcHz);
        for (float& s : b.data)
        {
            s = dc.Next(s);
        }
        // Both fade lengths are capped at the buffer size, so a very short or empty buffer is
        // never indexed out of range.
        std::size_t in = std::min(Frames(kFadeInSeconds), b.data.size());
        std::size_t out = std::min(Frames(kFadeOutSeconds), b.data.size());
        for (std::size_t i = 0; i < in; ++i)
        {
            // With in = 4 the first samples are scaled by 0, 0.25, 0.5 and 0.75, and the fifth is
            // left whole.
            b.data[i] *= static_cast<float>(i) / static_cast<float>(in);
        }
        for (std::size_t i = 0; i < out; ++i)
        {
            // Counts back from the end, so i = 0 silences the very last sample and the clip stops
            // without a click.
            b.data[b.data.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
        }
    }
    // Measured after the filter and fades, since both can change the loudest sample.
    float peak = 0.0f;
    for (float s : b.data)
    {
        peak = std::max(peak, std::fabs(s));
    }
    // For a recipe peak of 0.5 and a loudest sample of 2.0 the scale is 8191.75, which puts that
    // sample at about half of 32767. An all-zero buffer gets scale 0, which avoids a division by
    // zero.
    float scale = peak > 0.0f ? recipe.peak * 32767.0f / peak : 0.0f;
    std::vector<std::int16_t> pcm(b.data.size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
    {
        // The range is symmetric, leaving -32768 unused, and the clamp comes before the cast
        // because converting an out-of-range float to int16 is undefined.
        float v = std::clamp(std::nearbyint(b.data[i] * scale), -32767.0f, 32767.0f);
        pcm[i] = static_cast<std::int16_t>(v);
    }
    return std::make_shared<AudioClip>(recipe.name, b.channels, std::move(pcm));
}

} // namespace

// Null for an unknown name, so callers must check the result or ask Knows first.
ClipPtr Synth::Make(std::string_view name)
{
    const Recipe* recipe = Find(name);
    if (recipe == nullptr)
    {
        return nullptr;
    }
    // A new generator for each call, seeded by name, so a clip's noise does not depend on which
    // clips were made before it. The recipe's own string is used because a string_view need not be
    // null-terminated.
    Noise noise(SeedOf(recipe->name.c_str()));
    return Finish(*recipe, recipe->render(noise));
}

// Copies the names once, in table order; the returned reference stays valid like the table itself.
const std::vector<std::string>& Synth::Names()
{
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> n;
        for (const Recipe& r : Recipes())
        {
            n.push_back(r.name);
        }
        return n;
    }();
    return names;
}

bool Synth::Knows(std::string_view name)
{
    return Find(name) != nullptr;
}

} // namespace mordane

/*
 * Checks the player's hit points: healing, damage, the health bar, the damage and death hooks and
 * the coloured hit overlays. ApplyDamage lowers the hit points, reports to the bar, runs the
 * damage hook unless the player is blocking, and on a fatal hit stops the motor before the death
 * hook runs. Start does not run until a test advances a frame, so tests that count bar writes do
 * that first. The overlay tests follow a PainOverlay fade over game time.
 */
#include "kits/fps/fps_hooks.h"
#include "tests/support/scene_test.h"

#include "engine/core/tags.h"
#include "engine/ui/image.h"
#include "kits/fps/first_person_motor.h"
#include "kits/fps/pain_overlay.h"
#include "kits/fps/player_vitals.h"

#include <cmath>
#include <vector>

namespace mordane::test
{
namespace
{

class PlayerVitalsTest : public SceneTest
{
  protected:
    void SetUp() override
    {
        player = GameObject::Create("Player");
        player->tag = tags::kPlayer;
        motor = player->AddComponent<FirstPersonMotor>();
        vitals = player->AddComponent<PlayerVitals>();
        // Each write to the bar is kept, so tests can check how many there were as well as the
        // last value.
        vitals->healthBar = [this](float v) { bar.push_back(v); };
    }

    GameObject* player = nullptr;
    FirstPersonMotor* motor = nullptr;
    PlayerVitals* vitals = nullptr;
    std::vector<float> bar;
};

struct HealCase
{
    float hitPoints;
    float amount;
    float expected;
};

TEST_F(PlayerVitalsTest, HealIsCappedAtTheMaximumAndRefusedBelowOneHitPoint)
{
    // The limit is on the hit points before the heal: 1 may be healed and 0.99 may not, which also
    // keeps a dead player from being healed back.
    const HealCase cases[] = {
        {50.0f, 30.0f, 80.0f},                         // plain heal
        {90.0f, 30.0f, 100.0f},                        // capped
        {100.0f, 25.0f, 100.0f}, {1.0f, 30.0f, 31.0f}, // exactly 1 still heals
        {0.99f, 30.0f, 0.99f},                         // below 1: nothing
        {-5.0f, 30.0f, -5.0f},
    };
    for (const HealCase& c : cases)
    {
        vitals->hitPoints = c.hitPoints;
        vitals->HealPlayer(c.amount, false);
        EXPECT_FLOAT_EQ(vitals->hitPoints, c.expected) << "from " << c.hitPoints << " by " << c.amount;
    }
}

// A hit of no number must not leave hit points that no later hit can bring to 0.
TEST_F(PlayerVitalsTest, AHitThatIsNoNumberChangesNothingAndTheNextStillKills)
{
    // Subtracting a NaN would make the hit points NaN, and a NaN compares false with everything,
    // so no check for zero or less could succeed again.
    vitals->ApplyDamage(std::nanf(""));
    EXPECT_FLOAT_EQ(vitals->hitPoints, 100.0f);
    vitals->ApplyDamage(150.0f);
    EXPECT_TRUE(vitals->dead());
}

TEST_F(PlayerVitalsTest, HealthBarGetsHitPointsRoundedTiesToEvenAfterEveryChange)
{
    Frames(1); // Start writes the full bar
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_FLOAT_EQ(bar.back(), 100.0f);
    vitals->ApplyDamage(12.5f); // 87.5 -> 88
    EXPECT_FLOAT_EQ(bar.back(), 88.0f);
    // Two halves in a row tell the rounding rule apart: rounding half up would give 87 here. The
    // value also shows that the bar alone is rounded, since the hit points stayed at 87.5 after
    // the first hit.
    vitals->ApplyDamage(1.0f); // 86.5 -> 86
    EXPECT_FLOAT_EQ(bar.back(), 86.0f);
    vitals->HealPlayer(0.2f); // 86.7 -> 87
    EXPECT_FLOAT_EQ(bar.back(), 87.0f);
    // One write from Start, two from the hits and one from the heal.
    EXPECT_EQ(bar.size(), 4u);
    // A refused heal changes nothing, so nothing is written.
    vitals->hitPoints = 0.5f;
    vitals->HealPlayer(10.0f);
    EXPECT_EQ(bar.size(), 4u);
}

TEST_F(PlayerVitalsTest, DeathCallsTheDeathHookOnceAfterTheKitsDeathEffects)
{
    int deaths = 0;
    bool motorStoppedFirst = false;
    FpsHooks::Get().playerDied.Add(
        [&](PlayerVitals& v)
        {
            ++deaths;
            EXPECT_EQ(&v, vitals);
            // Game code in this hook can rely on the motor being off and dead() being true.
            motorStoppedFirst = !motor->enabled() && v.dead();
        });
    Frames(1);
    vitals->ApplyDamage(60.0f);
    EXPECT_EQ(deaths, 0);
    // The hits take 100 to 40 and then to -20. The ones after that must change neither the hit
    // points nor the number of deaths.
    vitals->ApplyDamage(60.0f);
    vitals->ApplyDamage(60.0f);
    Frames(5);
    vitals->ApplyDamage(5.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(motorStoppedFirst);
    EXPECT_FLOAT_EQ(vitals->hitPoints, -20.0f); // damage after death is ignored
}

TEST_F(PlayerVitalsTest, DamageHookRunsAfterHitPointsAreLoweredAndNotWhileBlocking)
{
    std::vector<float> seen;
    FpsHooks::Get().playerDamaged.Add([&](PlayerVitals& v) { seen.push_back(v.hitPoints); });
    Frames(1);
    vitals->ApplyDamage(25.0f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], 75.0f);

    vitals->blocking = true;
    vitals->ApplyDamage(20.0f);
    EXPECT_EQ(seen.size(), 1u);
    // A blocked hit still costs its reduced share of the damage, though the damage hook stays
    // silent.
    EXPECT_FLOAT_EQ(vitals->hitPoints, 75.0f - 20.0f * vitals->blockedDamageShare);

    // A killing hit still shows, then the death follows.
    vitals->blocking = false;
    int deaths = 0;
    FpsHooks::Get().playerDied.Add(
        [&](PlayerVitals&)
        {
            ++deaths;
            // Checked inside the death hook, so the damage hook must already have run for the same
            // hit.
            EXPECT_EQ(seen.size(), 2u);
        });
    vitals->ApplyDamage(500.0f);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerVitalsTest, HitOverlayShowsAndFadesInWithTheColourOverOneSecond)
{
    GameObject* overlay = GameObject::Create("Hit Left");
    auto* image = overlay->AddComponent<Image>();
    image->color = Color::Clear();
    auto* pain = overlay->AddComponent<PainOverlay>();
    pain->image = image;
    // The overlay starts out hidden, and the flash has to activate it before it can fade.
    overlay->SetActive(false);
    vitals->hitOverlayLeft = overlay;
    Frames(1);

    const Color red{0.8f, 0.0f, 0.0f, 0.5f};
    vitals->FlashHitOverlay(HitSide::Left, red);
    EXPECT_TRUE(overlay->activeSelf());
    Seconds(0.5f);
    // Halfway through the second, an alpha rising from 0 to 0.5 should be about 0.25.
    EXPECT_GT(image->color.a, 0.15f);
    EXPECT_LT(image->color.a, 0.35f);
    Seconds(0.6f);
    // The colour must match exactly, so the fade has to finish on its target and not just near it.
    EXPECT_EQ(image->color, red);
    EXPECT_FALSE(pain->fading());
    // No overlay wired on that side: nothing happens.
    vitals->FlashHitOverlay(HitSide::Top, red);
}

TEST_F(PlayerVitalsTest, PausedGameHoldsTheOverlayFade)
{
    GameObject* overlay = GameObject::Create("Heal Flash");
    auto* image = overlay->AddComponent<Image>();
    auto* pain = overlay->AddComponent<PainOverlay>();
    Frames(1);
    EXPECT_EQ(pain->image.Get(), image); // found on its own object
    pain->FadeIn(Color::White(), 2.0f);
    Seconds(0.5f);
    const float before = image->color.a;
    Time::timeScale = 0.0f;
    // Three seconds is longer than the whole fade, so one that ran on unscaled time would have
    // ended here.
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(image->color.a, before);
    Time::timeScale = 1.0f;
    // Together with the half second before the pause this makes 2.1 seconds of game time, just
    // past the 2 second fade.
    Seconds(1.6f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

} // namespace
} // namespace mordane::test

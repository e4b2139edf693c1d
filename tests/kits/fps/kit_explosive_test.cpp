/*
 * Sets off a KitExplosive barrel by damage or by a direct Explode() call and checks who is hurt,
 * by how much and when. Fatal damage marks the charge as detonated and starts its delay; the blast
 * itself comes later, while Explode() deals its damage before it returns. Plain default-layer
 * objects report through the blastHitDefaultLayer hook into a map by name, while hostages, the
 * player and breakable props lose hit points of their own. The numbers follow from a damage of 200
 * and a radius of 7.
 */
#include "kits/fps/fps_hooks.h"
#include "kits/fps/screen_shake.h"
#include "tests/support/scene_test.h"

#include "engine/audio/clip_names.h"
#include "engine/physics/rigidbody.h"
#include "kits/fps/breakable_prop.h"
#include "kits/fps/kit_explosive.h"
#include "kits/fps/npc_health.h"
#include "kits/fps/player_vitals.h"

#include <map>
#include <string>

namespace mordane::test
{
namespace
{

class KitExplosiveTest : public SceneTest
{
  protected:
    void SetUp() override
    {
        GameObject* barrel = Box("Barrel", kCentre, {0.6f, 0.9f, 0.6f});
        charge = barrel->AddComponent<KitExplosive>();
        charge->hitPoints = 10.0f;
        charge->explosionDamage = 200.0f;
        charge->radius = 7.0f;
        charge->detonationDelay = 0.2f;
        // Damage is summed per name, so an object hit twice by one blast would show double the
        // expected figure.
        FpsHooks::Get().blastHitDefaultLayer.Add([this](GameObject& o, float dmg)
                                                 { blasted[o.name] += dmg; });
    }

    GameObject* Victim(const std::string& name, const Vector3& at, int layer = layers::kDefault)
    {
        return Box(name, at, {0.5f, 0.5f, 0.5f}, layer);
    }

    static constexpr Vector3 kCentre{0.0f, 1.0f, 0.0f};
    KitExplosive* charge = nullptr;
    std::map<std::string, float> blasted;
};

TEST_F(KitExplosiveTest, DamageFallsOffLinearlyToNothingAtTheRadius)
{
    EXPECT_FLOAT_EQ(charge->DamageAt(0.0f), 200.0f);
    EXPECT_FLOAT_EQ(charge->DamageAt(3.5f), 100.0f);
    EXPECT_FLOAT_EQ(charge->DamageAt(7.0f), 0.0f);
    // Past the radius the straight line would go negative, 200 x (1 - 9/7) = -57, so the result
    // has to be held at 0.
    EXPECT_FLOAT_EQ(charge->DamageAt(9.0f), 0.0f);
}

TEST_F(KitExplosiveTest, FatalHitDetonatesAfterTheDelayAndTheBarrelGoes)
{
    Victim("Near Box", kCentre + Vector3(3.5f, 0.0f, 0.0f));
    Frames(1);
    charge->ApplyDamage(4.0f);
    EXPECT_FALSE(charge->detonated());
    charge->ApplyDamage(6.0f); // exactly the hit points left
    EXPECT_TRUE(charge->detonated());
    // Half the 0.2 second delay has passed here, so nothing may be hurt yet; after the next wait
    // 0.3 seconds have passed and the blast is done.
    Seconds(0.1f);
    EXPECT_TRUE(blasted.empty());
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(blasted["Near Box"], 100.0f);
    EXPECT_TRUE(sound().WasPlayed(clips::kExplosion) || sound().WasPlayed("explosion_2") ||
                sound().WasPlayed("explosion_3"));
    EXPECT_GT(ScreenShake::shakeStrength(), 0.0f);
    Frames(1);
    EXPECT_EQ(GameObject::Find("Barrel"), nullptr);
}

TEST_F(KitExplosiveTest, BlastReachesOnlyWhatItSeesAndWhatItHurtsEnough)
{
    Victim("Beside", kCentre + Vector3(3.5f, 0.0f, 0.0f));
    // Distance is taken to the object's centre. The near face of this box is at 6.72, which would
    // give a damage of 8 and let it count.
    Victim("Edge", kCentre + Vector3(0.0f, 0.0f, -6.97f)); // 0.86: below 1, skipped
    const Vector3 farSide = Normalized(Vector3(-1.0f, 0.0f, 1.0f)) * 6.9f;
    Victim("Far Side", kCentre + farSide); // 2.86: still counts
    // The wall covers x from -1.5 to 1.5. It cuts the line to the box behind it, which would
    // otherwise take about 86, but not the diagonal lines to the player and the far side.
    Box("Wall", kCentre + Vector3(0.0f, 0.0f, 2.0f), {3.0f, 3.0f, 0.2f});
    Victim("Behind Wall", kCentre + Vector3(0.0f, 0.0f, 4.0f));

    GameObject* hostage = Victim("Hostage", kCentre + Vector3(-3.0f, 0.0f, 0.0f), layers::kNpcDamage);
    auto* health = hostage->AddComponent<NpcHealth>();
    health->hitPoints = 500.0f;

    GameObject* player = Victim("Player", kCentre + Vector3(2.0f, 0.0f, 2.0f), layers::kPlayer);
    auto* vitals = player->AddComponent<PlayerVitals>();
    // The large totals here and on the other victims keep them alive, so the exact loss can be
    // read afterwards.
    vitals->maximumHitPoints = vitals->hitPoints = 1000.0f;

    GameObject* loose = Victim("Loose Crate", kCentre + Vector3(-2.0f, 0.0f, -2.0f));
    auto* body = loose->AddComponent<Rigidbody>();
    // Without gravity, upward speed after the blast can only come from the push.
    body->SetUseGravity(false);

    GameObject* crate = Victim("Crate", kCentre + Vector3(2.0f, 0.0f, -2.5f));
    auto* breakable = crate->AddComponent<BreakableProp>();
    breakable->hitPoints = 500.0f;

    Frames(1);
    charge->Explode();

    EXPECT_FLOAT_EQ(blasted["Beside"], 100.0f);
    EXPECT_NEAR(blasted["Far Side"], 200.0f * (1.0f - 6.9f / 7.0f), 1e-3f);
    EXPECT_NEAR(blasted["Wall"], 200.0f * (1.0f - 2.0f / 7.0f), 1e-3f);
    // Absent names are looked up with count, because the index operator would add them to the map.
    EXPECT_EQ(blasted.count("Edge"), 0u);
    EXPECT_EQ(blasted.count("Behind Wall"), 0u);
    // Only plain default-layer objects reach the hook.
    EXPECT_EQ(blasted.count("Hostage"), 0u);
    EXPECT_EQ(blasted.count("Player"), 0u);
    EXPECT_EQ(blasted.count("Crate"), 0u);
    EXPECT_NEAR(health->hitPoints, 500.0f - 200.0f * (1.0f - 3.0f / 7.0f), 1e-3f);
    EXPECT_NEAR(vitals->hitPoints, 1000.0f - 200.0f * (1.0f - std::sqrt(8.0f) / 7.0f), 1e-3f);
    // The crate is offset by 2 and 2.5, so its distance is the root of 4 + 6.25, about 3.2, and it
    // loses about 108.5.
    EXPECT_NEAR(breakable->hitPoints, 500.0f - 200.0f * (1.0f - std::sqrt(10.25f) / 7.0f), 1e-3f);
    EXPECT_NEAR(blasted["Loose Crate"], 200.0f * (1.0f - std::sqrt(8.0f) / 7.0f), 1e-3f);

    Frames(2);
    const Vector3 v = body->velocity();
    EXPECT_LT(v.x, 0.0f);
    EXPECT_LT(v.z, 0.0f);
    EXPECT_GT(v.y, 0.0f); // the upward modifier lifts it
}

TEST_F(KitExplosiveTest, ChainReactionGoesOffOneFrameLaterNotInsideTheFirstBlast)
{
    GameObject* second = Box("Second Barrel", kCentre + Vector3(2.0f, 0.0f, 0.0f), {0.6f, 0.9f, 0.6f});
    auto* next = second->AddComponent<KitExplosive>();
    next->hitPoints = 10.0f;
    next->detonationDelay = 0.2f;
    Frames(1);
    charge->Explode();
    EXPECT_TRUE(next->detonated());
    // No frame has run since Explode(), so this shows that the first blast merely starts the
    // second barrel's countdown and does not nest another blast inside its own.
    EXPECT_FALSE(next->exploded());
    Seconds(0.3f);
    EXPECT_EQ(GameObject::Find("Second Barrel"), nullptr);
}

} // namespace
} // namespace mordane::test

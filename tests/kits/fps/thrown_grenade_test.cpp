/*
 * Runs thrown grenades in a stepped test scene and watches them from outside, through the blast
 * hook, the played sounds and the rigidbody. One test follows a grenade from the throw past its
 * first bounce to the blast and its removal; the other holds one still to show that a ray and
 * direct damage leave it alone.
 */
#include "kits/fps/fps_hooks.h"
#include "tests/support/scene_test.h"

#include "engine/audio/clip_names.h"
#include "engine/physics/rigidbody.h"
#include "kits/fps/kit_explosive.h"
#include "kits/fps/thrown_grenade.h"

#include <algorithm>

namespace mordane::test
{
namespace
{

using ThrownGrenadeTest = SceneTest;

TEST_F(ThrownGrenadeTest, BouncesOffTheGroundThenGoesOffWhenTheFuseRunsOut)
{
    Floor();
    Box("Crate", {3.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    int blasts = 0;
    FpsHooks::Get().blastHitDefaultLayer.Add(
        [&](GameObject& o, float damage)
        {
            // Counts the crate alone, so a report for some other object in the blast can't raise
            // the number of blasts.
            if (o.name == "Crate")
            {
                ++blasts;
                EXPECT_GT(damage, 1.0f);
            }
        });
    GameObject* g =
        ThrownGrenade::Spawn({0.0f, 2.0f, 0.0f}, {0.0f, -6.0f, 0.0f}, 1.5f, 200.0f, 7.0f, nullptr);
    auto* body = g->GetComponent<Rigidbody>();
    float risingAfterTouch = 0.0f;
    bool touched = false;
    for (int i = 0; i < 60; ++i)
    {
        Frames(1);
        if (g->transform().position().y < 0.2f)
        {
            touched = true;
        }
        // touched stays set after the first contact, so the peak upward speed is taken over the
        // whole bounce.
        if (touched)
        {
            risingAfterTouch = std::max(risingAfterTouch, body->velocity().y);
        }
    }
    EXPECT_TRUE(touched);
    EXPECT_GT(risingAfterTouch, 1.0f);
    EXPECT_TRUE(sound().WasPlayed(clips::kGrenadeBounce));
    EXPECT_EQ(blasts, 0);
    Seconds(0.6f);
    EXPECT_EQ(blasts, 1);
    EXPECT_EQ(GameObject::Find("Grenade(Thrown)"), nullptr);
}

TEST_F(ThrownGrenadeTest, ShotsPassAGrenadeBy)
{
    GameObject* g = ThrownGrenade::Spawn({0.0f, 1.0f, 3.0f}, vec3::zero, 5.0f, 200.0f, 7.0f, nullptr);
    // Without gravity the grenade stays at height 1, on the ray's path at z 3.
    g->GetComponent<Rigidbody>()->SetUseGravity(false);
    Frames(1);
    EXPECT_FALSE(Physics::Raycast({0.0f, 1.0f, 0.0f}, vec3::forward, 10.0f));
    g->GetComponent<KitExplosive>()->ApplyDamage(500.0f);
    EXPECT_FALSE(g->GetComponent<KitExplosive>()->detonated());
}

} // namespace
} // namespace mordane::test

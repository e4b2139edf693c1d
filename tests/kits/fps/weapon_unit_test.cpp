/*
 * Fires a weapon that hangs under a camera at boxes placed along its view, and checks where the
 * damage goes, what happens to clip and ammo, and which light, sound and hit marker follow. SetUp
 * builds the camera, gun and muzzle light and collects the calls of the default-layer hook in
 * hits; the tests then change just the stats they are about. Results are read from hits, from hit
 * points on the target and from the shared counters in ShotFeedback.
 */
#include "kits/fps/fps_hooks.h"
#include "tests/support/scene_test.h"

#include "engine/audio/clip_names.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "kits/fps/breakable_prop.h"
#include "kits/fps/falling_prop.h"
#include "kits/fps/hit_marker.h"
#include "kits/fps/kit_explosive.h"
#include "kits/fps/npc_body_part.h"
#include "kits/fps/npc_health.h"
#include "kits/fps/shot_feedback.h"
#include "kits/fps/weapon_unit.h"

#include <vector>

namespace mordane::test
{
namespace
{

class WeaponUnitTest : public SceneTest
{
  protected:
    void SetUp() override
    {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform().SetPosition({0.0f, 1.0f, 0.0f});
        cam->AddComponent<Camera>();
        GameObject* gun = GameObject::Create("Pistol", &cam->transform());
        flash = GameObject::Create("Muzzle Flash", &gun->transform());
        flash->AddComponent<Light>();
        unit = gun->AddComponent<WeaponUnit>();
        unit->stats.weaponKind = weapon_kinds::kPistol;
        unit->stats.damage = 22.0f;
        // No spread, so a shot goes straight ahead to the boxes at height 1; tests that need
        // spread set their own.
        unit->stats.spread = 0.0f;
        unit->stats.range = 50.0f;
        unit->stats.fireRate = 100.0f;
        unit->stats.bulletsPerClip = 6;
        unit->bulletsLeft = 6;
        // No spare rounds: an empty clip stays empty unless a test adds ammo.
        unit->ammo = 0;
        unit->stats.reloadTime = 1.0f;
        unit->muzzleFlash = flash;
        FpsHooks::Get().shotHitDefaultLayer.Add(
            [this](GameObject& o, float dmg) {
                hits.push_back({o.name, dmg});
            });
    }

    // Fires once and lets the frame end (so the next shot is allowed).
    void Shoot()
    {
        Frames(1);
        unit->Fire();
    }

    struct Hit
    {
        std::string name;
        float damage;
    };
    WeaponUnit* unit = nullptr;
    GameObject* flash = nullptr;
    std::vector<Hit> hits;
};

// What to put on the target, or on its parent, before the shot.
enum class Part
{
    None,
    Breakable,
    Explosive,
    Falling,
    BodyPartOnTarget, // NpcBodyPart (x2) and NpcHealth on the hit object
    HealthOnParent,   // NpcHealth on the parent, no body part
};

// One shot of 22 at one box. In the head row the body part doubles 22 to 44, which leaves 56 of
// 100 hit points; without a part the plain 22 leaves 78.
struct ShotCase
{
    const char* label;
    int layer;
    Part part;
    bool reachesHook;
    float npcHitPointsAfter; // for the NPC cases
};

// The falling prop is the one part that takes the 22 itself and still lets the hook hear of the
// hit. Shots at breakables, explosives, NPCs and the player layer don't reach the hook.
TEST_F(WeaponUnitTest, ShotsRouteDamageByLayerAndComponents)
{
    const ShotCase cases[] = {
        {"plain default-layer object", layers::kDefault, Part::None, true, 0.0f},
        {"crate", layers::kDefault, Part::Breakable, false, 0.0f},
        {"barrel", layers::kDefault, Part::Explosive, false, 0.0f},
        {"sign", layers::kDefault, Part::Falling, true, 0.0f},
        {"head", layers::kNpcDamage, Part::BodyPartOnTarget, false, 100.0f - 44.0f},
        {"npc without parts", layers::kNpcDamage, Part::HealthOnParent, false, 100.0f - 22.0f},
        {"on the player layer", layers::kPlayer, Part::None, false, 0.0f},
    };
    for (const ShotCase& c : cases)
    {
        hits.clear();
        GameObject* holder = GameObject::Create("NPC");
        GameObject* target = Box(c.label, {0.0f, 1.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, c.layer);
        // The parent gives the shot a place to find NpcHealth above the hit object. It also means
        // that destroying the holder removes the target, which would otherwise stand in the way of
        // the next case.
        target->transform().SetParent(&holder->transform());
        NpcHealth* health = nullptr;
        switch (c.part)
        {
        case Part::Breakable:
            target->AddComponent<BreakableProp>()->hitPoints = 100.0f;
            break;
        case Part::Explosive:
            target->AddComponent<KitExplosive>()->hitPoints = 100.0f;
            break;
        case Part::Falling:
            target->AddComponent<FallingProp>()->hitPoints = 100.0f;
            break;
        case Part::BodyPartOnTarget:
            target->AddComponent<NpcBodyPart>()->damageMultiplier = 2.0f;
            health = target->AddComponent<NpcHealth>();
            break;
        case Part::HealthOnParent:
            health = holder->AddComponent<NpcHealth>();
            break;
        case Part::None:
            break;
        }
        // Seven cases share a clip of six with no spare ammo, so without the refill the last one
        // would have no round to fire.
        unit->bulletsLeft = 6;
        Shoot();

        if (c.reachesHook)
        {
            ASSERT_EQ(hits.size(), 1u) << c.label;
            EXPECT_EQ(hits[0].name, c.label);
            EXPECT_FLOAT_EQ(hits[0].damage, 22.0f);
        }
        else
        {
            EXPECT_TRUE(hits.empty()) << c.label;
        }
        if (health != nullptr)
        {
            EXPECT_FLOAT_EQ(health->hitPoints, c.npcHitPointsAfter) << c.label;
        }
        if (c.part == Part::Breakable)
        {
            EXPECT_FLOAT_EQ(target->GetComponent<BreakableProp>()->hitPoints, 78.0f);
        }
        if (c.part == Part::Explosive)
        {
            EXPECT_FLOAT_EQ(target->GetComponent<KitExplosive>()->hitPoints, 78.0f);
        }
        if (c.part == Part::Falling)
        {
            EXPECT_FLOAT_EQ(target->GetComponent<FallingProp>()->hitPoints, 78.0f);
        }
        EXPECT_GE(unit->lastHitTime, 0.0f);
        DestroyImmediate(holder);
    }
}

// Rounds that land on someone light the hit marker; the one that kills lights the kill marker;
// rounds into the dead or into walls light nothing.
TEST_F(WeaponUnitTest, HitsAndKillsReachTheHudMarker)
{
    GameObject* hud = GameObject::Create("HitMarker");
    hud->AddComponent<Image>()->SetEnabled(false);
    auto* marker = hud->AddComponent<HitMarker>();
    GameObject* npc = Box("Soldier", {0.0f, 1.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, layers::kNpcDamage);
    auto* health = npc->AddComponent<NpcHealth>();
    health->hitPoints = 40.0f; // two rounds of 22
    const ShotFeedback& shots = ShotFeedback::Get();

    // First round: 40 - 22 leaves 18, a hit but no kill.
    Shoot();
    Frames(1);
    EXPECT_EQ(shots.hits, 1);
    EXPECT_EQ(shots.kills, 0);
    EXPECT_TRUE(marker->showing());
    EXPECT_FALSE(marker->showingKill());
    Seconds(HitMarker::kHitSeconds + 0.05f);
    EXPECT_FALSE(marker->showing()) << "gone after its moment";
    EXPECT_FALSE(hud->GetComponent<Image>()->enabled());

    // Second round: 22 against the remaining 18 kills. It counts as a hit too, which is why hits
    // stands at 2 from here on.
    Shoot();
    Frames(1);
    EXPECT_EQ(shots.kills, 1);
    EXPECT_TRUE(marker->showingKill());
    // Waits the kill marker out, so a marker seen after the next shots could only come from them.
    Seconds(HitMarker::kKillSeconds + 0.05f);

    Shoot(); // the body
    Frames(1);
    EXPECT_EQ(shots.hits, 2) << "a dead soldier is no hit";
    EXPECT_FALSE(marker->showing());
    // The body has to go first, as the wall takes its place in the line of fire.
    DestroyImmediate(npc);
    Box("Wall", {0.0f, 1.0f, 5.0f}, {1.0f, 1.0f, 1.0f});
    Shoot();
    Frames(1);
    EXPECT_EQ(shots.hits, 2);
    EXPECT_FALSE(marker->showing());
}

TEST_F(WeaponUnitTest, ShotgunPelletsEachCarryTheWeaponDamage)
{
    // Wide and close enough to catch all eight pellets despite the spread.
    Box("Wall", {0.0f, 1.0f, 4.0f}, {6.0f, 6.0f, 0.5f});
    unit->stats.weaponKind = weapon_kinds::kShotgun;
    unit->stats.projectileCount = 8;
    unit->stats.damage = 14.0f;
    unit->stats.spread = 4.0f;
    Shoot();
    ASSERT_EQ(hits.size(), 8u);
    for (const Hit& h : hits)
    {
        EXPECT_FLOAT_EQ(h.damage, 14.0f);
    }
    EXPECT_EQ(unit->bulletsLeft, 5); // one shell for all pellets
}

TEST_F(WeaponUnitTest, NothingInRangeHitsNothing)
{
    // At 80 the wall lies past the range of 50. The round is still spent, and lastHitTime keeps
    // its negative value, which stands for no hit yet.
    Box("Far Wall", {0.0f, 1.0f, 80.0f}, {6.0f, 6.0f, 0.5f});
    Shoot();
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(unit->bulletsLeft, 5);
    EXPECT_LT(unit->lastHitTime, 0.0f);
}

TEST_F(WeaponUnitTest, EmptyClipReloadsFromAmmoThenClicksWhenAllIsSpent)
{
    // One round in a clip of six and four to spare: the reload can bring only those four, so it
    // ends at 4 loaded and 0 spare.
    unit->bulletsLeft = 1;
    unit->ammo = 4;
    Shoot();
    EXPECT_TRUE(sound().WasPlayed(clips::kShotPistol));
    Light* light = flash->GetComponent<Light>();
    EXPECT_TRUE(light->enabled());
    Frames(1); // the empty clip starts a reload by itself
    EXPECT_TRUE(unit->reloading());
    EXPECT_TRUE(sound().WasPlayed(clips::kReload));
    EXPECT_FALSE(unit->Fire());
    Seconds(1.1f);
    EXPECT_FALSE(light->enabled());
    EXPECT_FALSE(unit->reloading());
    EXPECT_EQ(unit->bulletsLeft, 4);
    EXPECT_EQ(unit->ammo, 0);

    // Spends the four rounds. With no ammo left, the empty clip starts no reload this time.
    for (int i = 0; i < 4; ++i)
    {
        Shoot();
    }
    EXPECT_EQ(unit->bulletsLeft, 0);
    // Clears the sounds of the earlier shots, so the log checked below starts with the next one.
    sound().ClearLog();
    Shoot();
    EXPECT_TRUE(sound().WasPlayed(clips::kEmpty));
    EXPECT_FALSE(unit->reloading());
}

TEST_F(WeaponUnitTest, AimingNarrowsTheSpreadAndTheView)
{
    unit->stats.spread = 4.0f;
    Frames(1);
    Input::SetVirtualButton("Fire2", true);
    Frames(1);
    EXPECT_TRUE(unit->aiming());
    // The expected value is built from aimSpreadShare, so the test holds when that share is tuned.
    EXPECT_FLOAT_EQ(unit->currentSpread(), 4.0f * unit->aimSpreadShare);
    Input::SetVirtualButton("Fire2", false);
    Frames(1);
    EXPECT_FALSE(unit->aiming());
    EXPECT_FLOAT_EQ(unit->currentSpread(), 4.0f);
}

TEST_F(WeaponUnitTest, HitBodyGetsPushed)
{
    GameObject* crate = Box("Loose Crate", {0.0f, 1.0f, 5.0f}, {1.0f, 1.0f, 1.0f});
    auto* body = crate->AddComponent<Rigidbody>();
    // Keeps the crate from falling out of the line of fire. The push goes along +z, away from the
    // camera.
    body->SetUseGravity(false);
    unit->hitForce = 10.0f;
    Shoot();
    Frames(2);
    EXPECT_GT(body->velocity().z, 1.0f);
}

} // namespace
} // namespace mordane::test

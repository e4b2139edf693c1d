// The object templates that assemble the kit's parts (content/templates/), built headless.
#include "kits/fps/fps_hooks.h"
#include "tests/support/scene_test.h"

#include "content/templates/effect_templates.h"
#include "content/templates/hostage_template.h"
#include "content/templates/player_template.h"
#include "content/templates/prop_templates.h"
#include "engine/core/tags.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/character_controller.h"
#include "kits/fps/camera_rig.h"
#include "kits/fps/first_person_motor.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/impact_effects.h"
#include "kits/fps/kit_explosive.h"
#include "kits/fps/kit_pickup.h"
#include "kits/fps/npc_follower.h"
#include "kits/fps/npc_health.h"
#include "kits/fps/pain_overlay.h"
#include "kits/fps/player_vitals.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/weapon_unit.h"
#include "kits/fps/zone_trigger.h"
#include "kits/minimap/map_marker.h"

namespace mordane::test
{
namespace
{

// Builds whole objects from the templates and looks at them as the game would, by name, tag and
// component, then lets some of them play out together. A test calls Player() when it needs one, so
// that it can set up a floor, a hostage or a hook first.
class TemplatesTest : public SceneTest
{
  protected:
    // Registration comes before anything else because the tests load barrels and items by path
    // through Resources.
    void SetUp() override
    {
        RegisterEffectTemplates();
        RegisterPropTemplates();
    }

    // Builds the player from the default weapons with one entry changed, then runs a frame so that
    // the new components have started. The changed damage and projectile count let a test tell
    // that the list passed in was used and not a fresh set of defaults. Entry 2 is weapon 3
    // because the list leaves out the knife in slot 0.
    GameObject* Player()
    {
        PlayerWeaponList list = DefaultPlayerWeapons();
        list[2].stats.damage = 77.0f; // weapon 3
        list[2].stats.projectileCount = 8;
        GameObject* p = BuildPlayer(list);
        Frames(1);
        return p;
    }
};

TEST_F(TemplatesTest, PlayerHasTheNamedPartsTheGameLooksFor)
{
    GameObject* player = Player();
    EXPECT_EQ(GameObject::FindWithTag(tags::kPlayer), player);
    EXPECT_EQ(player->layer, layers::kPlayer);
    auto* cc = player->GetComponent<CharacterController>();
    ASSERT_NE(cc, nullptr);
    EXPECT_FLOAT_EQ(cc->height(), 1.8f);
    EXPECT_FLOAT_EQ(cc->radius(), 0.4f);

    GameObject* cam = GameObject::FindWithTag(tags::kMainCamera);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->name, "Main Camera");
    EXPECT_EQ(cam->transform().parent()->gameObject().name, "CameraRig");
    EXPECT_EQ(Camera::main(), cam->GetComponent<Camera>());
    EXPECT_EQ(CameraRig::Main()->playerObj.Get(), player);

    GameObject* weapons = GameObject::Find("FPS Weapons");
    ASSERT_NE(weapons, nullptr);
    // The weapons hang under the camera and so follow the view, while the character model checked
    // below hangs directly under the player.
    EXPECT_EQ(weapons->transform().parent(), &cam->transform());
    EXPECT_EQ(GameObject::FindWithTag("gun"), weapons);
    ASSERT_NE(GameObject::Find("Player Character Model"), nullptr);
    EXPECT_EQ(GameObject::Find("Player Character Model")->transform().parent(), &player->transform());

    auto* vitals = player->GetComponent<PlayerVitals>();
    EXPECT_EQ(vitals->weaponRack(), weapons->GetComponent<WeaponRack>());
    EXPECT_EQ(vitals->effectsComponent.Get(), player->GetComponent<ImpactEffects>());
    // Each side needs its own overlay, already wired and hidden, because a flash on a side without
    // one does nothing.
    for (HitSide side : {HitSide::Top, HitSide::Bottom, HitSide::Left, HitSide::Right})
    {
        GameObject* o = vitals->overlay(side).Get();
        ASSERT_NE(o, nullptr);
        EXPECT_NE(o->GetComponent<PainOverlay>(), nullptr);
        EXPECT_FALSE(o->activeSelf());
    }
}

TEST_F(TemplatesTest, RackCarriesTheStoreStatsBetweenTheKnifeAndTheGrenade)
{
    Player();
    auto* rack = GameObject::Find("FPS Weapons")->GetComponent<WeaponRack>();
    // Thirteen slots: the knife in 0, the eleven weapons of the list in 1 to 11 and the grenade in
    // 12.
    ASSERT_EQ(rack->weaponOrder.size(), 13u);
    const PlayerWeaponList list = DefaultPlayerWeapons();
    EXPECT_TRUE(rack->weapon(0)->isMelee());
    EXPECT_TRUE(rack->weapon(12)->isGrenade());
    // The grenade slot exists from the start but is empty, so its presence does not mean there is
    // one to throw.
    EXPECT_EQ(rack->weapon(12)->ammo, 0);
    for (int slot = 1; slot <= 11; ++slot)
    {
        const WeaponUnit* unit = rack->weapon(slot);
        // The list starts at slot 1, so slot 3 is compared with entry 2. Damage and projectile
        // count are left out of this loop because the defaults differ there from what Player()
        // passed in; they are checked after it.
        const PlayerWeaponStats& s = list[static_cast<std::size_t>(slot - 1)];
        EXPECT_EQ(unit->gameObject().name, s.name);
        EXPECT_EQ(unit->stats.weaponKind, s.stats.weaponKind);
        EXPECT_EQ(unit->stats.bulletsPerClip, s.stats.bulletsPerClip);
        // A weapon starts with a full clip.
        EXPECT_EQ(unit->bulletsLeft, s.stats.bulletsPerClip);
        EXPECT_FLOAT_EQ(unit->stats.fireRate, s.stats.fireRate);
        EXPECT_EQ(unit->stats.automatic, s.stats.automatic);
        // Every weapon has a view model drawn in the view layer.
        const auto parts = unit->gameObject().GetComponentsInChildren<MeshRenderer>(true);
        // The search includes inactive objects, since the weapons not in hand are switched off.
        // The list must not be empty, or the loop below would pass without checking anything.
        ASSERT_FALSE(parts.empty()) << s.name;
        for (const MeshRenderer* mr : parts)
        {
            EXPECT_TRUE(mr->viewModel);
        }
    }
    EXPECT_FLOAT_EQ(rack->weapon(3)->stats.damage, 77.0f);
    EXPECT_EQ(rack->weapon(3)->stats.projectileCount, 8);
    // Weapon 1 is in hand at the start, nothing else is out.
    EXPECT_EQ(rack->selectedSlot(), 1);
    // Being selected and being active have to agree: the weapon in hand is switched on and its
    // neighbour is off.
    EXPECT_TRUE(rack->weapon(1)->gameObject().activeSelf());
    EXPECT_FALSE(rack->weapon(2)->gameObject().activeSelf());
}

TEST_F(TemplatesTest, PlayersShotSetsOffABarrelWhoseBlastHurtsThePlayer)
{
    Floor();
    GameObject* player = Player();
    auto* vitals = player->GetComponent<PlayerVitals>();
    GameObject* barrel =
        Instantiate(Resources::Load(kExplosiveBarrelPath), {0.0f, 0.0f, 4.0f}, IdentityRotation());
    ASSERT_NE(barrel, nullptr);
    // With a single hit point left, one bullet is enough whatever the weapon's damage is. The
    // charge is searched for in the children too, so it need not sit on the barrel's root object.
    barrel->GetComponentInChildren<KitExplosive>()->hitPoints = 1.0f;
    auto* motor = player->GetComponent<FirstPersonMotor>();
    // Over the 4 units to the barrel, 16 degrees lowers the line of fire by about 1.15 (4 x tan
    // 16).
    motor->SetLook(0.0f, 16.0f); // down at the barrel's middle
    Seconds(0.5f);
    auto* rack = GameObject::Find("FPS Weapons")->GetComponent<WeaponRack>();
    ASSERT_TRUE(rack->current()->Fire());
    // One second has to cover the hit, the barrel's delay and the blast, yet be short enough that
    // the explosion effect is still in the scene when it is looked for.
    Seconds(1.0f);
    EXPECT_LT(vitals->hitPoints, vitals->maximumHitPoints);
    EXPECT_NE(GameObject::Find("Explosion(Clone)"), nullptr);
}

TEST_F(TemplatesTest, ObjectiveItemsAreNamedAsThePickupHookExpects)
{
    for (const char* path : {kBriefcaseItemPath, kFileItemPath, kNewspaperItemPath})
    {
        GameObject* item = Instantiate(Resources::Load(path), vec3::zero, IdentityRotation());
        ASSERT_NE(item, nullptr) << path;
        // A copy is named after its path plus "(Clone)", and that name is what a pickupUsed
        // handler can read from the item. Changing a path therefore changes the name that game
        // code has to compare with.
        EXPECT_EQ(item->name, std::string(path) + "(Clone)");
        EXPECT_NE(item->GetComponent<KitPickup>(), nullptr);
        EXPECT_NE(item->GetComponent<MapMarker>(), nullptr);
    }
    EXPECT_EQ(GameObject::Find("Birefcase Silver(Clone)")->name, "Birefcase Silver(Clone)");
}

TEST_F(TemplatesTest, HostageIsRescuedByThePlayerAndWalksToItsDestination)
{
    Floor();
    // The hostage stands at z = 6 and the rescue box reaches from z = 1.5 to 4.5 around x = 6, so
    // the hostage starts outside it. The last point is where it should walk.
    HostageObjects h =
        BuildHostage({6.0f, 0.0f, 6.0f}, 180.0f, {6.0f, 1.0f, 3.0f}, {3.0f, 2.0f, 3.0f}, {0.0f, 0.0f, -4.0f});
    ASSERT_NE(h.hostage, nullptr);
    EXPECT_EQ(h.hostage->tag, "npcMove");
    EXPECT_EQ(h.hostage->layer, layers::kNpcDamage);
    EXPECT_NE(h.hostage->GetComponent<MapMarker>(), nullptr);
    // The template has to link the trigger to this very follower; without that link the zone would
    // have nobody to send off.
    EXPECT_EQ(h.rescueTrigger->GetComponent<ZoneTrigger>()->npcToMove.Get(),
              h.hostage->GetComponent<NpcFollower>());

    int rescued = 0;
    FpsHooks::Get().hostageRescued.Add([&](ZoneTrigger&, NpcFollower&) { ++rescued; });
    GameObject* player = Player();
    // This is the middle of the rescue box. The player is built away from it, so the rescue comes
    // from this move.
    player->transform().SetPosition({6.0f, 0.0f, 3.0f});
    Seconds(0.5f);
    EXPECT_EQ(rescued, 1);
    player->transform().SetPosition({20.0f, 0.0f, 20.0f}); // out of the hostage's way
    // The way is about 11.7 units long (6 across and 10 along), so the hostage needs an average of
    // roughly 1.3 units a second to arrive in time.
    Seconds(8.0f);
    EXPECT_LT(Distance(h.hostage->transform().position(), {0.0f, 0.0f, -4.0f}), 0.8f);
}

TEST_F(TemplatesTest, EffectsPlayAndClearThemselvesAway)
{
    GameObject* player = Player();
    auto* fx = player->GetComponent<ImpactEffects>();
    GameObject* boom = fx->BigExplosion({0.0f, 0.0f, 10.0f});
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->name, "Explosion(Clone)");
    EXPECT_FALSE(boom->GetComponent<ParticleSystem>()->isStopped());
    GameObject* spark = fx->BulletImpact({0.0f, 1.0f, 5.0f}, {0.0f, 0.0f, -1.0f}, ImpactSurface::Metal);
    EXPECT_EQ(spark->name, "Bullet Impact(Clone)");
    // The effect's up axis is turned to the surface normal, here pointing back towards -z, so the
    // sparks' own upward direction leads out of the wall.
    EXPECT_NEAR(Angle(spark->transform().up(), {0.0f, 0.0f, -1.0f}), 0.0f, 0.1f);
    Seconds(7.0f);
    // By now the pointers from above refer to destroyed objects, so the check goes by name.
    EXPECT_EQ(GameObject::Find("Explosion(Clone)"), nullptr);
    EXPECT_EQ(GameObject::Find("Bullet Impact(Clone)"), nullptr);
    EXPECT_EQ(GameObject::Find("Smoke(Clone)"), nullptr);
}

// Shots leave holes on what they hit (never on people), facing out of the surface; the oldest
// goes once there are too many, and each goes by itself after a while.
TEST_F(TemplatesTest, BulletHolesStayForAWhileAndNeverPileUp)
{
    auto* fx = Player()->GetComponent<ImpactEffects>();
    // A small limit lets a handful of shots reach it.
    fx->maxDecals = 3;
    fx->BulletImpact({0.0f, 1.0f, 5.0f}, {0.0f, 0.0f, -1.0f}, ImpactSurface::Hard);
    const GameObject* first = GameObject::Find("Bullet Hole");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(Angle(first->transform().up(), {0.0f, 0.0f, -1.0f}), 0.0f, 0.1f);
    // The normal points to -z, so a hole lifted off the wall along it has a z below 5.
    EXPECT_LT(first->transform().position().z, 5.0f) << "just off the wall, on the shooter's side";
    fx->BulletImpact({0.0f, 1.0f, 5.0f}, {0.0f, 1.0f, 0.0f}, ImpactSurface::Flesh);
    EXPECT_EQ(fx->decalCount(), 1) << "no hole in a soldier";
    // With the hole from the wall this makes five, so the two oldest must go to keep to the limit
    // of 3. The pointer to the first hole must not be used after this loop.
    for (int i = 0; i < 4; ++i)
    {
        fx->BulletImpact({static_cast<float>(i), 0.0f, 3.0f}, {0.0f, 1.0f, 0.0f}, ImpactSurface::Soft);
    }
    // A frame lets the removed holes leave the scene before they are counted there.
    Frames(1);
    EXPECT_EQ(fx->decalCount(), 3);
    int holes = 0;
    // The scene is counted as well as the component's own tally, to show that the old holes were
    // destroyed and not just forgotten.
    for (const MeshRenderer* mesh : FindObjectsOfType<MeshRenderer>())
    {
        holes += mesh->gameObject().name == "Bullet Hole" ? 1 : 0;
    }
    EXPECT_EQ(holes, 3) << "the oldest went";
    // Even the newest hole is past its lifetime after this wait, so none may be left.
    Seconds(fx->decalSeconds + 0.5f);
    EXPECT_EQ(GameObject::Find("Bullet Hole"), nullptr);
}

} // namespace
} // namespace mordane::test
